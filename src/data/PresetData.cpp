/*
 * Stores a preset's programs with its descriptive information, and converts that information to
 * and from XML. Programs are reached by index through a checked getter, and presets in turn
 * through the preset library. Both getters answer a bad index with a fallback object, so callers
 * always receive a usable reference.
 */
#include "data/PresetData.h"

#include "base/DiagnosticOutput.h"

namespace v58314_data
{
namespace
{
void addText (juce::XmlElement& root, const char* name, const juce::String& text)
{
    auto* child = root.createNewChildElement (name);
    // Empty text leaves the element without a text node, unlike the programmer-and-comment
    // element, which always gets one.
    if (text.isNotEmpty())
        child->addTextElement (text);
}
} // namespace

std::unique_ptr<juce::XmlElement> PresetInformationXmlReaderWriter::createXml (const PresetInformation& i)
{
    auto root = std::make_unique<juce::XmlElement> ("brsn_Preset");
    addText (*root, "DataID", i.dataId);
    addText (*root, "Name", i.name);
    addText (*root, "Author", i.author);
    addText (*root, "Version", juce::String (i.version));
    addText (*root, "NumOfProg", juce::String (i.numberOfPrograms));
    addText (*root, "Date", i.date);
    addText (*root, "Prefix", i.prefix);
    addText (*root, "Copyright", i.copyright);
    return root;
}

bool PresetInformationXmlReaderWriter::readXml (const juce::XmlElement& element, PresetInformation& i)
{
    if (!element.hasTagName ("brsn_Preset"))
        return false;
    // A missing child leaves the field as it was, so reading into a used object can mix old and
    // new values.
    const auto readText = [&element] (const char* name, juce::String& field)
    {
        if (auto* child = element.getChildByName (name))
            field = child->getAllSubText();
    };
    readText ("DataID", i.dataId);
    readText ("Name", i.name);
    readText ("Author", i.author);
    readText ("Date", i.date);
    readText ("Prefix", i.prefix);
    readText ("Copyright", i.copyright);
    if (auto* version = element.getChildByName ("Version"))
        i.version = version->getAllSubText().getIntValue();
    auto* count = element.getChildByName ("NumOfProg");
    // Unlike the other fields, a missing count is replaced by 500. A child that is present but
    // empty gives 0.
    i.numberOfPrograms = count != nullptr ? count->getAllSubText().getIntValue() : 500;
    return true;
}

juce::String PresetInformationXmlReaderWriter::createDocument (const PresetInformation& information)
{
    return createXml (information)->toString();
}

// The vector has its full size from the start, so the getter's range check is enough.
PresetData::PresetData()
    : programs ((size_t) programCount)
{
}

ProgramData& PresetData::getProgram (int index)
{
    if (juce::isPositiveAndBelow (index, programCount))
        return programs[(size_t) index];
    application::printDiagnostic ("Preset Program Number Error: %d\n", index);
    return fallback;
}

const ProgramData& PresetData::getProgram (int index) const
{
    // Reuses the non-const getter for the same check and diagnostic; that getter changes no
    // member.
    return const_cast<PresetData*> (this)->getProgram (index);
}

void PresetData::initialize()
{
    for (auto& p : programs)
        p.initialize();
    information = PresetInformation();
}

PresetData& PresetLibrary::getPreset (int index)
{
    // The bound is the number of presets held, and a bad index gives no diagnostic here, unlike a
    // bad program index.
    if (juce::isPositiveAndBelow (index, getCount()))
        return *presets[(size_t) index];
    return fallback;
}
} // namespace v58314_data
