/*
 * Fetches sounds from the archive by id and hands them to the file writers. The library and the
 * SysEx export first pack the sounds into a temporary library, while program files are fetched and
 * written one at a time. An id the archive cannot deliver is skipped without an error, so fewer
 * sounds than ids may come out.
 */
#include "commands/ArchiveExport.h"

#include "commands/SysExExchange.h"
#include "data/LibraryData.h"
#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"
#include "file/SingleItemFiles.h"
#include "file/SysExMessageFile.h"

#include <numeric>

namespace v58314_application
{
namespace
{
// The first 500 sounds in slots 1..n of a new library; `count` says how many.
std::unique_ptr<v58314_data::LibraryData> libraryOf (v58314_archive::SoundArchive& archive,
                                                     const std::vector<juce::int64>& ids, int& count)
{
    auto library = std::make_unique<v58314_data::LibraryData>();
    count = 0;
    for (auto id : ids)
    {
        if (count >= v58314_data::LibraryData::programCount)
            break;
        // The sound is read straight into the next free slot and only a success moves on, so a
        // missing id leaves no gap: of ids 7, 8, 9 with 8 missing, 7 lands in slot 0 and 9 in slot
        // 1.
        if (archive.getProgram (id, library->getProgram (count)))
            ++count;
    }
    return library;
}
} // namespace

int ArchiveExport::libraryTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                              const std::vector<juce::int64>& ids, int* programs)
{
    int count = 0;
    auto library = libraryOf (archive, ids, count);
    if (programs != nullptr)
        *programs = count;
    return v58314_file::LibraryFileWriter (*library).write (file);
}

int ArchiveExport::programFilesTo (const juce::File& folder, v58314_archive::SoundArchive& archive,
                                   const std::vector<juce::int64>& ids, juce::Array<juce::File>& written)
{
    if (!folder.isDirectory() && !folder.createDirectory())
        return file::writeOpenFile;
    int n = 0;
    for (auto id : ids)
    {
        v58314_data::ProgramData program;
        if (!archive.getProgram (id, program))
            continue;
        const auto target =
            folder.getChildFile (v58314_file::SysExMessageFile::programFileName (n++, program.getName(), false))
                .withFileExtension (".brsnprog");
        // The first failed write ends the export; files written before it stay on disk and are
        // listed in `written`.
        if (const int w = v58314_file::ProgramFileWriter (program).write (target); w != 0)
            return w;
        written.add (target);
    }
    return file::writeNoError;
}

int ArchiveExport::sysExTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                            const std::vector<juce::int64>& ids)
{
    int count = 0;
    auto library = libraryOf (archive, ids, count);
    // Only the filled slots are exported: a count of 3 gives 0, 1, 2.
    std::vector<int> slots ((size_t) count);
    std::iota (slots.begin(), slots.end(), 0);
    if (slots.empty())
        return file::writeOpenFile;
    return SysExExchange::exportFile (file, *library, slots, file.getFileExtension().equalsIgnoreCase (".mid"));
}
} // namespace v58314_application
