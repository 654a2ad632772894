#include "file/FileReaderWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file
{
const char* getReadErrorKey (int code)
{
    static const char* const keys[readResultCount] = {
        "ReadErrorNoError",
        "ReadErrorOpenFile",
        "ReadErrorInvalidType",
        "ReadErrorInvalidType1",
        "ReadErrorInvalidType2",
        "ReadErrorInvalidType3",
        "ReadErrorInvalidType4",
        "ReadErrorInvalidType5",
        "ReadErrorInvalidType6",
        "ReadErrorInvalidType7",
        "ReadErrorInvalidType8",
        "ReadErrorReadData",
        "ReadErrorInvalidProgramNumber",
        "ReadErrorDifferentTargetDevice",
        "ReadErrorFailedToUncompressZipFile",
        "ReadErrorFailedToParseXmlDocument",
        "ReadErrorInvalidXmlDocument",
        "ReadErrorFavoriteDataMissing",
        "ReadErrorProgramDataMissing",
        "ReadErrorTuneScaleDataMissing",
        "ReadErrorTuneOctDataMissing",
        "ReadErrorScalaDataMissing",
        "ReadErrorPresetInformationMissing",
        "ReadErrorFailedToReadFavoriteData",
        "ReadErrorFailedToReadProgramBinary",
        "ReadErrorFailedToReadTuneScaleBinary",
        "ReadErrorFailedToReadTuneOctBinary",
        "ReadErrorFailedToReadProgramInformation",
        "ReadErrorFailedToReadTuneScaleInformation",
        "ReadErrorFailedToReadTuneOctInformation",
        "ReadErrorFailedToReadPresetInformation",
        "ReadErrorFailedToImportPresetData",
        "ReadErrorFailedToImportScalaData",
        "ReadErrorFailedToImportMapData",
        "ReadErrorFailedToReadUserUnitFile",
        "ReadErrorInvalidUserUnitFile",
        "ReadErrorUserUnitFileMissingManifest",
        "ReadErrorUserUnitFileMissingPayload",
        "ReadErrorFailedToParseUserUnitManifest",
        "ReadErrorFailedToParseUserUnitData",
        "ReadErrorFailedToImportUserUnitData",
        "ReadErrorUserUnitFileWrongModule",
        "ReadErrorNoSysExDumps",
    };
    return juce::isPositiveAndBelow (code, (int) readResultCount) ? keys[code] : "";
}

const char* getWriteErrorKey (int code)
{
    static const char* const keys[writeResultCount] = { "WriteErrorNoError", "WriteErrorDeleteFile",
                                                        "WriteErrorOpenFile", "WriteErrorWriteData" };
    return juce::isPositiveAndBelow (code, (int) writeResultCount) ? keys[code] : "";
}

int writeFileAtomically (const juce::File& target, const void* data, size_t size)
{
    if (target.isDirectory())
        return writeDeleteFile;
    if (target.existsAsFile() && !target.hasWriteAccess())
        return writeDeleteFile;

    const auto folder = target.getParentDirectory();
    if (!folder.isDirectory())
        return writeOpenFile;

    // A hidden sibling, so the rename stays within one file system.
    auto pattern = folder.getChildFile ("." + target.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    std::vector<char> path (pattern.begin(), pattern.end());
    path.push_back (0);
    const int fd = ::mkstemp (path.data());
    if (fd < 0)
        return writeOpenFile;
    const juce::File temporary (juce::String::fromUTF8 (path.data()));

    // The new file gets the old file's permissions, or the usual ones for a new file
    // (mkstemp makes it private).
    struct stat existing
    {
    };
    if (::stat (target.getFullPathName().toRawUTF8(), &existing) == 0)
        ::fchmod (fd, existing.st_mode & 07777);
    else
    {
        const mode_t mask = ::umask (0);
        ::umask (mask);
        ::fchmod (fd, 0666 & ~mask);
    }

    bool ok = true;
    auto* p = static_cast<const char*> (data);
    size_t left = size;
    while (ok && left > 0)
    {
        const auto n = ::write (fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
        {
            p += n;
            left -= (size_t) n;
        }
    }
    ok = ok && ::fsync (fd) == 0;
    ok = (::close (fd) == 0) && ok;

    if (!ok)
    {
        temporary.deleteFile();
        return writeWriteData;
    }
    if (::rename (path.data(), target.getFullPathName().toRawUTF8()) != 0)
    {
        temporary.deleteFile();
        return writeDeleteFile;
    }
    return writeNoError;
}
} // namespace file
