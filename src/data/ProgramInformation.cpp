#include "ProgramInformation.h"

namespace v58314_data
{
namespace
{
void addTextChild (juce::XmlElement& parent, const char* name, const juce::String& text)
{
    auto* child = parent.createNewChildElement (name);
    // Always one text node, also when empty, so the element reads <Name></Name>.
    child->addChildElement (juce::XmlElement::createTextElement (text));
}
} // namespace

std::unique_ptr<juce::XmlElement> ProgramInformationXmlReaderWriter::createXml (const ProgramInformation& information)
{
    auto root = std::make_unique<juce::XmlElement> (rootName);
    addTextChild (*root, "Programmer", information.programmer);
    addTextChild (*root, "Comment", information.comment);
    return root;
}

bool ProgramInformationXmlReaderWriter::readXml (const juce::XmlElement& element, ProgramInformation& information)
{
    if (!element.hasTagName (rootName))
        return false;
    if (auto* programmer = element.getChildByName ("Programmer"))
        information.programmer = programmer->getAllSubText();
    if (auto* comment = element.getChildByName ("Comment"))
        information.comment = comment->getAllSubText();
    return true;
}

juce::String ProgramInformationXmlReaderWriter::createDocument (const ProgramInformation& information)
{
    return createXml (information)->toString();
}
} // namespace v58314_data
