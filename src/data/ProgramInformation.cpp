#include "data/ProgramInformation.h"

#include "data/InformationXml.h"

namespace v58314_data
{
std::unique_ptr<juce::XmlElement> ProgramInformationXmlReaderWriter::createXml (const ProgramInformation& information)
{
    return InformationXml::create (rootName, information.programmer, information.comment);
}

bool ProgramInformationXmlReaderWriter::readXml (const juce::XmlElement& element, ProgramInformation& information)
{
    return InformationXml::read (element, rootName, information.programmer, information.comment);
}

juce::String ProgramInformationXmlReaderWriter::createDocument (const ProgramInformation& information)
{
    return InformationXml::createDocument (rootName, information.programmer, information.comment);
}
} // namespace v58314_data
