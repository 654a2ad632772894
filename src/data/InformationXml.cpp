/*
 * Builds and reads the small element that carries two free texts. Writing has two routes, an
 * XmlElement tree and a directly assembled string, which must stay alike in layout; reading works
 * on a parsed element and finds the children by name, so their order doesn't matter.
 */
#include "data/InformationXml.h"

#include "data/XmlText.h"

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

std::unique_ptr<juce::XmlElement> InformationXml::create (const juce::String& rootName, const juce::String& programmer,
                                                          const juce::String& comment)
{
    auto root = std::make_unique<juce::XmlElement> (rootName);
    addTextChild (*root, "Programmer", programmer);
    addTextChild (*root, "Comment", comment);
    return root;
}

juce::String InformationXml::createDocument (const char* rootName, const juce::String& programmer,
                                             const juce::String& comment)
{
    std::string out;
    // Sized from the UTF-8 lengths plus room for markup; escaping can lengthen the texts, and the
    // string then simply grows.
    out.reserve (160 + (size_t) programmer.getNumBytesAsUTF8() + (size_t) comment.getNumBytesAsUTF8());
    out += XmlText::declaration;
    out += '<';
    // The root name goes in unescaped, so it must already be a valid element name.
    out += rootName;
    out += ">\r\n  <Programmer>";
    XmlText::appendEscaped (out, programmer);
    out += "</Programmer>\r\n  <Comment>";
    XmlText::appendEscaped (out, comment);
    out += "</Comment>\r\n</";
    out += rootName;
    out += ">\r\n";
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}

bool InformationXml::read (const juce::XmlElement& element, const juce::String& rootName, juce::String& programmer,
                           juce::String& comment)
{
    // Tested before either text is touched, so a wrong root changes nothing.
    if (!element.hasTagName (rootName))
        return false;
    if (auto* p = element.getChildByName ("Programmer"))
        programmer = p->getAllSubText();
    if (auto* c = element.getChildByName ("Comment"))
        comment = c->getAllSubText();
    return true;
}
} // namespace v58314_data
