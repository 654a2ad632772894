#pragma once

#include <juce_core/juce_core.h>
#include <memory>

namespace v58314_data
{
// The two free texts of a program that exist only in the librarian and its files.
class ProgramInformation
{
public:
    juce::String programmer;
    juce::String comment;

    bool operator== (const ProgramInformation& other) const
    {
        return programmer == other.programmer && comment == other.comment;
    }
    bool operator!= (const ProgramInformation& other) const { return !(*this == other); }
};

class ProgramInformationXmlReaderWriter
{
public:
    static constexpr const char* rootName = "brsn_ProgramInformation";

    static std::unique_ptr<juce::XmlElement> createXml (const ProgramInformation& information);
    // Reads the texts that are present; a missing child leaves its text as it was.
    static bool readXml (const juce::XmlElement& element, ProgramInformation& information);
    // The document form stored in files and containers.
    static juce::String createDocument (const ProgramInformation& information);
};
} // namespace v58314_data
