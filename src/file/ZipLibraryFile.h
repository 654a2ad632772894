#pragma once

#include "data/FavoriteData.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/TuneData.h"
#include "file/FileReaderWriter.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"

#include <vector>

namespace v58314_file
{
// Collects records and writes them as one archive with the index
// "FileInformation.xml" as its last member. The same layout carries libraries,
// single programs and tunings, and preset packages.
class ZipLibraryFileWriter
{
public:
    // One entry of the index.
    struct FileInformation
    {
        enum Kind
        {
            favorite,
            presetInformation,
            program,
            tuneScale,
            tuneOct
        };
        Kind kind;
        juce::String informationMember; // the only member of favorites and preset information
        juce::String binaryMember;
    };

    static constexpr int compressionLevel = 5;

    void addFavorites (const v58314_data::FavoriteData& favorites);
    void addPresetInformation (const v58314_data::PresetInformation& information);
    void addProgram (const v58314_data::ProgramData& program);
    void addTuneScale (const v58314_data::TuneScaleData& scale);
    void addTuneOct (const v58314_data::TuneOctData& octave);

    // The whole archive in memory; false when it cannot be built.
    bool buildArchive (juce::MemoryBlock& archive) const;
    // Writes the archive over the file (atomically): a write result code.
    int writeToFile (const juce::File& file) const;

    juce::String createIndexDocument() const;

    // Tuning files name the older product and leave out the favorites count.
    void setIndexVariant (const juce::String& product, bool withFavoriteCount)
    {
        productName = product;
        writeFavoriteCount = withFavoriteCount;
    }

private:
    int countOf (FileInformation::Kind kind) const { return counts[kind]; }
    void addToIndex (const FileInformation& entry);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> members;
    std::vector<FileInformation> index;
    int counts[FileInformation::tuneOct + 1]{};
    juce::String productName{ "brisane" };
    bool writeFavoriteCount = true;
};

// Reads an archive of that layout into lists of records, one per index entry.
class ZipLibraryFileReader
{
public:
    struct FavoriteFileInformation
    {
        juce::String file;
        v58314_data::FavoriteData data;
    };
    struct PresetInformationFileInformation
    {
        juce::String file;
        v58314_data::PresetInformation data;
    };
    struct ProgramFileInformation
    {
        juce::String information, binary;
        v58314_data::ProgramData data;
    };
    struct TuneScaleFileInformation
    {
        juce::String information, binary;
        v58314_data::TuneScaleData data;
    };
    struct TuneOctFileInformation
    {
        juce::String information, binary;
        v58314_data::TuneOctData data;
    };

    explicit ZipLibraryFileReader (const juce::File& file);
    explicit ZipLibraryFileReader (const juce::MemoryBlock& archive);

    // A read result code; the first failure stops the read.
    int read();

    std::vector<FavoriteFileInformation> favorites;
    std::vector<PresetInformationFileInformation> presetInformation;
    std::vector<ProgramFileInformation> programs;
    std::vector<TuneScaleFileInformation> tuneScales;
    std::vector<TuneOctFileInformation> tuneOcts;

private:
    int readIndex();
    int readRecords();

    MemoryBasedZipUncompressor zip;
};
} // namespace v58314_file
