#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Every reader of a file kind: read returns one of the read result codes.
class FileReader
{
public:
    virtual ~FileReader() = default;
    virtual int read (const juce::File& file) = 0;
};

// Every writer of a file kind: write returns one of the write result codes.
class FileWriter
{
public:
    virtual ~FileWriter() = default;
    virtual int write (const juce::File& file) = 0;
};

enum ReadResult
{
    readNoError = 0,
    readOpenFile = 1,
    readInvalidType = 2,
    readReadData = 11,
    readInvalidProgramNumber = 12,
    readDifferentTargetDevice = 13,
    readFailedToUncompressZipFile = 14,
    readFailedToParseXmlDocument = 15,
    readInvalidXmlDocument = 16,
    readFavoriteDataMissing = 17,
    readProgramDataMissing = 18,
    readTuneScaleDataMissing = 19,
    readTuneOctDataMissing = 20,
    readScalaDataMissing = 21,
    readPresetInformationMissing = 22,
    readFailedToReadFavoriteData = 23,
    readFailedToReadProgramBinary = 24,
    readFailedToReadTuneScaleBinary = 25,
    readFailedToReadTuneOctBinary = 26,
    readFailedToReadProgramInformation = 27,
    readFailedToReadTuneScaleInformation = 28,
    readFailedToReadTuneOctInformation = 29,
    readFailedToReadPresetInformation = 30,
    readFailedToImportPresetData = 31,
    readFailedToImportScalaData = 32,
    readFailedToImportMapData = 33,
    readFailedToReadUserUnitFile = 34,
    readInvalidUserUnitFile = 35,
    readUserUnitFileMissingManifest = 36,
    readUserUnitFileMissingPayload = 37,
    readFailedToParseUserUnitManifest = 38,
    readFailedToParseUserUnitData = 39,
    readFailedToImportUserUnitData = 40,
    readUserUnitFileWrongModule = 41,
    readNoSysExDumps = 42,
    readResultCount = 43
};

enum WriteResult
{
    writeNoError = 0,
    writeDeleteFile = 1,
    writeOpenFile = 2,
    writeWriteData = 3,
    writeResultCount = 4
};

// The string key of a result code's text; codes outside the table give the empty key.
const char* getReadErrorKey (int code);
const char* getWriteErrorKey (int code);

// Writes a whole file so that a failure never costs the previous file: the bytes go
// into a temporary file in the same folder, which is flushed and then renamed over
// the target. 0 on success; 1 when the existing file cannot be replaced (a folder
// or a read-only file is in the way), 2 when the temporary file cannot be created,
// 3 when writing or flushing fails. The temporary file never stays behind.
int writeFileAtomically (const juce::File& target, const void* data, size_t size);
} // namespace file
