#include "commands/ArchiveListBank.h"

#include "action/ProgramListEdits.h"
#include "base/CVTXResource.h"
#include "commands/SysExExchange.h"
#include "commands/TransferService.h"
#include "data/DataCenter.h"
#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"
#include "file/SingleItemFiles.h"
#include "file/SysExMessageFile.h"

namespace v58314_application
{
using v58314_data::LibraryData;

juce::Result ArchiveListBank::checkRoom (const juce::String& listName, int count, int firstSlot)
{
    if (firstSlot < 0 || firstSlot >= LibraryData::programCount)
        return juce::Result::fail (
            translate ("ArchiveListNoSuchSlot").replace ("%1", juce::String (LibraryData::programCount)));
    const int room = LibraryData::programCount - firstSlot;
    if (count <= room)
        return juce::Result::ok();
    return juce::Result::fail (translate ("ArchiveListNoRoom")
                                   .replace ("%1", listName)
                                   .replace ("%2", juce::String (count))
                                   .replace ("%3", juce::String (firstSlot + 1))
                                   .replace ("%4", juce::String (room)));
}

juce::Result ArchiveListBank::programsFor (v58314_archive::SoundArchive& archive, juce::int64 listId, int firstSlot,
                                           Programs& programs)
{
    programs.clear();
    v58314_archive::ArchiveLists lists (archive);
    v58314_archive::ArchiveLists::List list;
    if (!lists.getList (listId, list))
        return juce::Result::fail ("There is no list " + juce::String (listId) + " in the archive.");
    std::vector<juce::int64> ids;
    if (auto r = lists.getSoundIds (listId, ids); r.failed())
        return r;
    if (auto r = checkRoom (list.name, (int) ids.size(), firstSlot); r.failed())
        return r;
    int slot = firstSlot;
    for (auto id : ids)
    {
        v58314_data::ProgramData program;
        if (!archive.getProgram (id, program))
            return juce::Result::fail ("There is no sound " + juce::String (id) + " in the archive.");
        programs[slot++] = program;
    }
    return juce::Result::ok();
}

void ArchiveListBank::placeIntoLibrary (const Programs& programs)
{
    v58314_action::ProgramListEdits (v58314_data::DataCenter::getInstance()->getLibraryData())
        .copyPrograms (programs, "PlaceArchiveList");
}

void ArchiveListBank::placeInto (LibraryData& library, const Programs& programs)
{
    for (const auto& [slot, program] : programs)
        library.getProgram (slot) = program;
}

namespace
{
std::unique_ptr<LibraryData> libraryWith (const ArchiveListBank::Programs& programs, std::vector<int>& slots)
{
    auto library = std::make_unique<LibraryData>();
    ArchiveListBank::placeInto (*library, programs);
    slots.clear();
    for (const auto& entry : programs)
        slots.push_back (entry.first);
    return library;
}
} // namespace

int ArchiveListBank::send (TransferService& service, const Programs& programs)
{
    std::vector<int> slots;
    auto library = libraryWith (programs, slots);
    return service.writeProgramsAndVerify (slots, *library);
}

int ArchiveListBank::exportTo (ArchiveExport::Kind kind, const juce::File& target, const Programs& programs,
                               juce::Array<juce::File>& written)
{
    std::vector<int> slots;
    auto library = libraryWith (programs, slots);
    switch (kind)
    {
        case ArchiveExport::Kind::library:
            if (const int w = v58314_file::LibraryFileWriter (*library).write (target); w != 0)
                return w;
            written.add (target);
            return file::writeNoError;
        case ArchiveExport::Kind::programFiles:
            if (!target.isDirectory() && !target.createDirectory())
                return file::writeOpenFile;
            for (const auto& [slot, program] : programs)
            {
                const auto name = v58314_file::SysExMessageFile::programFileName (slot, program.getName(), false);
                const auto file = target.getChildFile (name).withFileExtension (".brsnprog");
                if (const int w = v58314_file::ProgramFileWriter (program).write (file); w != 0)
                    return w;
                written.add (file);
            }
            return file::writeNoError;
        case ArchiveExport::Kind::sysEx:
        {
            // An empty list of slots would be the whole library.
            if (slots.empty())
                return file::writeOpenFile;
            const bool midiFile = target.getFileExtension().equalsIgnoreCase (".mid");
            if (const int w = SysExExchange::exportFile (target, *library, slots, midiFile); w != 0)
                return w;
            written.add (target);
            return file::writeNoError;
        }
    }
    return file::writeOpenFile;
}
} // namespace v58314_application
