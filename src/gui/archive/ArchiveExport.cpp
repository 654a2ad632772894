#include "gui/archive/ArchiveExport.h"

#include "base/CVTXResource.h"
#include "commands/SysExExchange.h"
#include "data/LibraryData.h"
#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"
#include "file/SingleItemFiles.h"
#include "file/SysExMessageFile.h"
#include "gui/app/FileDialogProcessor.h"

#include <numeric>

namespace v58314_ui
{
using v58314_application::FileDialogProcessor;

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
        if (archive.getProgram (id, library->getProgram (count)))
            ++count;
    }
    return library;
}
} // namespace

int ArchiveExport::libraryTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                              const std::vector<juce::int64>& ids)
{
    int count = 0;
    auto library = libraryOf (archive, ids, count);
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
    std::vector<int> slots ((size_t) count);
    std::iota (slots.begin(), slots.end(), 0);
    if (slots.empty())
        return file::writeOpenFile;
    return v58314_application::SysExExchange::exportFile (file, *library, slots,
                                                          file.getFileExtension().equalsIgnoreCase (".mid"));
}

bool ArchiveExport::run (Kind kind, v58314_archive::SoundArchive& archive, const std::vector<juce::int64>& ids)
{
    if (ids.empty())
        return false;
    FileDialogProcessor::ChooserRequest request;
    request.saveMode = kind != Kind::programFiles;
    request.folder = kind == Kind::programFiles;
    request.title = translate (kind == Kind::library        ? "ArchiveExportLibraryTitle"
                               : kind == Kind::programFiles ? "ArchiveExportProgramFilesTitle"
                                                            : "ArchiveExportSysExTitle");
    request.extension = kind == Kind::library ? ".brsnlib" : kind == Kind::sysEx ? ".syx" : "";
    if (kind == Kind::sysEx)
        request.pattern = "*.syx;*.mid";
    auto picked = FileDialogProcessor::pick (request);
    if (picked == juce::File())
        return false;
    int result = 0;
    if (kind == Kind::library)
        result = libraryTo (FileDialogProcessor::withExtension (picked, ".brsnlib"), archive, ids);
    else if (kind == Kind::sysEx)
        result = sysExTo (picked.getFileExtension().equalsIgnoreCase (".mid")
                              ? picked
                              : FileDialogProcessor::withExtension (picked, ".syx"),
                          archive, ids);
    else
    {
        juce::Array<juce::File> written;
        result = programFilesTo (picked, archive, ids, written);
    }
    if (result != 0)
        FileDialogProcessor::showWriteError (result);
    return result == 0;
}
} // namespace v58314_ui
