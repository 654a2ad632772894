#include "archive/ArchiveImporter.h"

#include "base/BoundedFileReader.h"
#include "base/CVTXResource.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "file/LibraryFile.h"
#include "file/PresetFiles.h"
#include "file/SingleItemFiles.h"
#include "file/ToneBenchImport.h"

#include <juce_cryptography/juce_cryptography.h>

namespace v58314_archive
{
using SlotPrograms = std::vector<SoundArchive::SlotProgram>;

namespace
{
void addLibraryPrograms (const v58314_data::LibraryData& library, SlotPrograms& programs)
{
    programs.reserve ((size_t) v58314_data::LibraryData::programCount);
    for (int slot = 0; slot < v58314_data::LibraryData::programCount; ++slot)
        programs.push_back ({ slot, library.getProgram (slot) });
}

int readLibrary (const juce::File&, const juce::MemoryBlock& bytes, SlotPrograms& programs, juce::String&)
{
    auto library = std::make_unique<v58314_data::LibraryData>();
    if (const int r = v58314_file::LibraryFileReader (*library).readFromMemory (bytes); r != 0)
        return r;
    addLibraryPrograms (*library, programs);
    return 0;
}

int readProgram (const juce::File& file, const juce::MemoryBlock&, SlotPrograms& programs, juce::String&)
{
    v58314_data::ProgramData program;
    if (const int r = v58314_file::ProgramFileReader (program).read (file); r != 0)
        return r;
    programs.push_back ({ -1, program });
    return 0;
}

int readPreset (const juce::File& file, const juce::MemoryBlock&, SlotPrograms& programs, juce::String&)
{
    auto preset = std::make_unique<v58314_data::PresetData>();
    if (const int r = v58314_file::PresetFileReader (*preset).read (file); r != 0)
        return r;
    for (int slot = 0; slot < v58314_data::PresetData::programCount; ++slot)
        programs.push_back ({ slot, preset->getProgram (slot) });
    return 0;
}

int readToneBench (const juce::File& file, const juce::MemoryBlock&, SlotPrograms& programs, juce::String&)
{
    auto library = std::make_unique<v58314_data::LibraryData>();
    if (const int r = v58314_file::ToneBenchLibraryDataImporter (*library).read (file); r != 0)
        return r;
    addLibraryPrograms (*library, programs);
    return 0;
}
} // namespace

ArchiveImporter::ArchiveImporter (SoundArchive& archiveToFill)
    : archive (archiveToFill)
{
    addReader (".brsnlib", "library", readLibrary);
    addReader (".brsnprog", "program", readProgram);
    addReader (".brsnpreset", "preset", readPreset);
    addReader (".ibrsnpreset", "preset", readPreset);
    addReader (".brsn_all", "tonebench", readToneBench);
}

void ArchiveImporter::addReader (const juce::String& extension, const juce::String& kind, Reader reader)
{
    kinds[extension.toLowerCase()] = { kind, std::move (reader) };
}

bool ArchiveImporter::readsExtension (const juce::String& extension) const
{
    return kinds.count (extension.toLowerCase()) > 0;
}

void ArchiveImporter::collect (const juce::File& path, juce::Array<juce::File>& files, Report& report) const
{
    if (path.isDirectory())
    {
        // Sorted, so a folder is added in the same order every time; a link that leads
        // back up the tree is not followed round.
        juce::Array<juce::File> found;
        for (const auto& entry : juce::RangedDirectoryIterator (path, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::noCycles))
            if (readsExtension (entry.getFile().getFileExtension()))
                found.add (entry.getFile());
        found.sort();
        files.addArray (found);
        return;
    }
    if (!path.existsAsFile())
        report.skipped.push_back ({ path, "no such file or folder" });
    else if (!readsExtension (path.getFileExtension()))
        report.skipped.push_back ({ path, "not a kind of file the archive reads" });
    else
        files.add (path);
}

ArchiveImporter::Report ArchiveImporter::add (const juce::Array<juce::File>& paths,
                                              std::function<bool (int, int)> progress)
{
    Report report;
    juce::Array<juce::File> files;
    for (const auto& path : paths)
        collect (path, files, report);
    for (int i = 0; i < files.size(); ++i)
    {
        addFile (files[i], report);
        if (progress && !progress (i + 1, files.size()))
        {
            report.cancelled = i + 1 < files.size();
            break;
        }
    }
    return report;
}

void ArchiveImporter::addFile (const juce::File& file, Report& report)
{
    const auto& kind = kinds.at (file.getFileExtension().toLowerCase());
    juce::MemoryBlock bytes;
    const auto read = application::BoundedFileReader::read (file, (size_t) maximumFileSize, bytes);
    if (read == application::BoundedFileReader::Result::tooLarge)
    {
        report.skipped.push_back ({ file, "larger than " + juce::String (maximumFileSize / (1024 * 1024)) + " MB" });
        return;
    }
    if (read != application::BoundedFileReader::Result::ok)
    {
        report.skipped.push_back ({ file, translate (file::getReadErrorKey (file::readOpenFile)) });
        return;
    }
    SlotPrograms programs;
    juce::String reason;
    if (const int r = kind.reader (file, bytes, programs, reason); r != 0)
    {
        const auto text = translate (file::getReadErrorKey (r));
        report.skipped.push_back ({ file, reason.isNotEmpty() ? reason : text.isNotEmpty() ? text : "unreadable" });
        return;
    }
    SoundArchive::Source source;
    source.kind = kind.kind;
    source.path = file.getFullPathName();
    source.contentDigest = juce::MD5 (bytes).toHexString();
    SoundArchive::AddResult added;
    if (auto r = archive.add (source, programs, added); r.failed())
    {
        report.skipped.push_back ({ file, r.getErrorMessage() });
        return;
    }
    if (added.alreadyPresent)
        ++report.filesUnchanged;
    else
        ++report.filesAdded;
    report.occurrences += added.occurrences;
    report.newSounds += added.newSounds;
}

juce::Result ArchiveImporter::addReceivedLibrary (SoundArchive& archive, const v58314_data::LibraryData& library,
                                                  juce::int64 receivedAt, SoundArchive::AddResult& result)
{
    SlotPrograms programs;
    addLibraryPrograms (library, programs);
    juce::MD5 digest;
    juce::MemoryBlock all;
    for (const auto& entry : programs)
        all.append (entry.program.getBytes(), (size_t) v58314_data::ProgramData::size);
    SoundArchive::Source source;
    source.kind = "received";
    source.path = "synthesizer";
    source.contentDigest = juce::MD5 (all).toHexString();
    source.received = receivedAt;
    return archive.add (source, programs, result);
}
} // namespace v58314_archive
