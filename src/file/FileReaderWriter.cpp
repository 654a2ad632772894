#include "file/FileReaderWriter.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

namespace
{
// A temporary sibling of the target as mkstemp makes it: "." + name + "." + six letters or digits.
bool isTemporarySibling (const juce::String& name, const juce::String& targetName)
{
    const auto prefix = "." + targetName + ".";
    if (!name.startsWith (prefix) || name.length() != prefix.length() + 6)
        return false;
    return name.substring (prefix.length())
        .containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

bool sameFile (const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary siblings that saves killed part-way left behind. A save holds
// the lock of its temporary file from its creation until it is renamed or removed, so
// one whose lock can be had belongs to no running save. Only our own regular files.
void removeStaleSiblings (const juce::File& target, const juce::String& ownTemporary)
{
    const auto targetName = target.getFileName();
    const auto folderPath = target.getParentDirectory().getFullPathName();
    DIR* folder = ::opendir (folderPath.toRawUTF8());
    if (folder == nullptr)
        return;
    juce::StringArray stale;
    while (const auto* entry = ::readdir (folder))
    {
        const auto name = juce::String::fromUTF8 (entry->d_name);
        if (isTemporarySibling (name, targetName))
            stale.add (folderPath + "/" + name);
    }
    ::closedir (folder);

    for (const auto& path : stale)
    {
        struct stat named
        {
        };
        if (path == ownTemporary || ::lstat (path.toRawUTF8(), &named) != 0 || !S_ISREG (named.st_mode) ||
            named.st_uid != ::geteuid())
            continue;
        const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened
        {
        };
        // Checked again under the lock: the name must still be the file whose lock we hold.
        if (::fstat (fd, &opened) == 0 && sameFile (named, opened) && ::flock (fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat (path.toRawUTF8(), &named) == 0 && sameFile (named, opened))
            ::unlink (path.toRawUTF8());
        ::close (fd);
    }
}

// A temporary file in the folder, locked for as long as it is open. Another save's
// clean-up might remove the name between mkstemp and the lock; then it is made anew.
int createLockedTemporary (const juce::File& target, std::vector<char>& path)
{
    const auto pattern = target.getParentDirectory()
                             .getChildFile ("." + target.getFileName() + ".XXXXXX")
                             .getFullPathName()
                             .toStdString();
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        path.assign (pattern.begin(), pattern.end());
        path.push_back (0);
        const int fd = ::mkostemp (path.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat opened
        {
        }, named{};
        if (::flock (fd, LOCK_EX) == 0 && ::fstat (fd, &opened) == 0 && ::lstat (path.data(), &named) == 0 &&
            sameFile (opened, named))
            return fd;
        ::close (fd);
    }
    return -1;
}
} // namespace

int writeFileAtomically (const juce::File& target, const void* data, size_t size)
{
    if (target.isDirectory())
        return writeDeleteFile;
    if (target.existsAsFile() && !target.hasWriteAccess())
        return writeDeleteFile;

    const auto folder = target.getParentDirectory();
    if (!folder.isDirectory())
        return writeOpenFile;

    // A hidden sibling, so the rename stays within one file system; locked until it is
    // renamed or removed, which tells later saves it is not left over from a killed one.
    std::vector<char> path;
    const int fd = createLockedTemporary (target, path);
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

    // Renamed or removed while the lock is still held; closing releases it.
    int result = writeNoError;
    if (!ok)
        result = writeWriteData;
    else if (::rename (path.data(), target.getFullPathName().toRawUTF8()) != 0)
        result = writeDeleteFile;
    if (result != writeNoError)
        temporary.deleteFile();
    ::close (fd);
    if (result == writeNoError)
        removeStaleSiblings (target, temporary.getFullPathName());
    return result;
}
} // namespace file
