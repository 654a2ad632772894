/*
 * Moves a whole library into and out of a ZIP archive, on disk or in memory. Both write paths pack
 * it anew through collect, and both read paths end in install, which changes the library only
 * after the reader has succeeded.
 */
#include "file/LibraryFile.h"

#include "file/ZipLibraryFile.h"

namespace v58314_file
{
using namespace v58314_data;

namespace
{
// Favorites, programs 0..499, scales 0..5, octaves 0..5, in that order.
ZipLibraryFileWriter collect (LibraryData& library)
{
    ZipLibraryFileWriter writer;
    writer.addFavorites (library.getFavorites());
    for (int i = 0; i < LibraryData::programCount; ++i)
        writer.addProgram (library.getProgram (i));
    for (int i = 0; i < LibraryData::tuneCount; ++i)
        writer.addTuneScale (library.getTuneScale (i));
    for (int i = 0; i < LibraryData::tuneCount; ++i)
        writer.addTuneOct (library.getTuneOct (i));
    return writer;
}
} // namespace

int LibraryFileWriter::write (const juce::File& file) { return collect (library).writeToFile (file); }

// Being const does not reach through the reference member, so collect can still take the library
// as non-const.
bool LibraryFileWriter::buildArchive (juce::MemoryBlock& archive) const
{
    return collect (library).buildArchive (archive);
}

int LibraryFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);
    return install (reader);
}

int LibraryFileReader::readFromMemory (const juce::MemoryBlock& archive)
{
    ZipLibraryFileReader reader (archive);
    return install (reader);
}

int LibraryFileReader::install (ZipLibraryFileReader& reader)
{
    if (const int result = reader.read(); result != file::readNoError)
        return result;

    // From here the old contents are given up; whatever the archive lacks keeps what initialize()
    // set.
    library.initialize();
    // One favorites entry is required, while fewer programs or tunings are no error.
    if (reader.favorites.empty())
        return file::readFavoriteDataMissing;
    library.getFavorites() = reader.favorites.front().data;

    // With 3 programs in the archive, slots 0 to 2 are replaced; entries past programCount are
    // ignored.
    for (size_t i = 0; i < reader.programs.size() && i < (size_t) LibraryData::programCount; ++i)
        library.getProgram ((int) i) = reader.programs[i].data;
    // Tunings take bytes and digest only; their texts from the file are not kept.
    for (size_t i = 0; i < reader.tuneScales.size() && i < (size_t) LibraryData::tuneCount; ++i)
        library.getTuneScale ((int) i).copyBodyFrom (reader.tuneScales[i].data);
    for (size_t i = 0; i < reader.tuneOcts.size() && i < (size_t) LibraryData::tuneCount; ++i)
        library.getTuneOct ((int) i).copyBodyFrom (reader.tuneOcts[i].data);
    return file::readNoError;
}
} // namespace v58314_file
