/*
 * Lets the archive importer take in SysEx dumps, as .syx or inside .mid files, through one reader
 * that leaves the parsing to SysExExchange.
 */
#include "commands/SysExArchiveReader.h"

#include "commands/SysExExchange.h"

namespace v58314_application
{
void SysExArchiveReader::registerWith (v58314_archive::ArchiveImporter& importer)
{
    importer.addReader (".syx", "sysex", read);
    importer.addReader (".mid", "sysex", read);
}

int SysExArchiveReader::read (const juce::File& file, const juce::MemoryBlock&,
                              std::vector<v58314_archive::SoundArchive::SlotProgram>& programs, juce::String& reason)
{
    SysExExchange::Import import;
    if (const int r = SysExExchange::read (file, import); r != 0)
    {
        reason = SysExExchange::describeProblems (import).joinIntoString (" ");
        return r;
    }
    // Numbers are matched by position; a program beyond the end of that list gets -1 as its slot.
    for (size_t i = 0; i < import.programs.size(); ++i)
        programs.push_back ({ i < import.programNumbers.size() ? import.programNumbers[i] : -1, import.programs[i] });
    return 0;
}
} // namespace v58314_application
