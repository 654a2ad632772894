/*
 * Imports programs and favorites from a file made of a leading header and three sections, told
 * apart by their header tags. The file is loaded into memory under a size cap, then readFromStream
 * walks the sections and sends program and global ones to their own readers. Items go into library
 * as they are parsed, so an error partway leaves the earlier ones changed.
 */
#include "file/ToneBenchImport.h"

#include "base/BoundedFileReader.h"
#include "base/Utf8Text.h"

namespace v58314_file
{
using data::SerializedDataHeader;

bool ToneBenchFileHeaderReaderWriter::read (juce::InputStream& in, SerializedDataHeader& header)
{
    // The layout is our container header's; only a header cut short is unreadable here.
    if (in.getNumBytesRemaining() < SerializedDataHeader::size)
        return false;
    const auto start = in.getPosition();
    const bool ok = data::SerializedDataHeaderReader::read (in, header);
    // Leaves the stream just past the header, however much the reader consumed and whatever it
    // returned.
    in.setPosition (start + SerializedDataHeader::size);
    return ok;
}

namespace
{
// A zero-padded ASCII text of at most `size` bytes, up to its first zero byte.
juce::String readText (juce::InputStream& in, int size)
{
    // The extra zeroed byte keeps the text terminated even when it fills its field or the stream
    // ends early.
    juce::HeapBlock<char> buffer ((size_t) size + 1, true);
    in.read (buffer.get(), size);
    return application::Utf8Text::decode (buffer.get(), (size_t) size);
}
} // namespace

int ToneBenchLibraryDataImporter::read (const juce::File& file)
{
    // Three sections of bounded size: a file larger than this is not one of them.
    juce::MemoryBlock bytes;
    if (application::BoundedFileReader::read (file, 16 * 1024 * 1024, bytes) !=
        application::BoundedFileReader::Result::ok)
        return file::readOpenFile;
    // The stream refers to bytes without copying them, so the block must outlive it.
    juce::MemoryInputStream in (bytes, false);
    return readFromStream (in);
}

int ToneBenchLibraryDataImporter::readFromStream (juce::InputStream& in)
{
    SerializedDataHeader fileHeader;
    const auto fileStart = in.getPosition();
    if (!ToneBenchFileHeaderReaderWriter::read (in, fileHeader))
        return 4;
    if (!ToneBenchFileHeaderReaderWriter::tagMatches (fileHeader.tag, "58314AllD"))
        return 5;
    in.setPosition (fileStart + SerializedDataHeader::size);

    for (int section = 0; section < 3; ++section)
    {
        const auto sectionStart = in.getPosition();
        SerializedDataHeader header;
        if (!ToneBenchFileHeaderReaderWriter::read (in, header))
            return 3;
        // Rewound because the section readers read this header again themselves.
        in.setPosition (sectionStart);

        int result = file::readNoError;
        if (ToneBenchFileHeaderReaderWriter::tagMatches (header.tag, "58314PrgS"))
            result = readPrograms (in);
        else if (ToneBenchFileHeaderReaderWriter::tagMatches (header.tag, "58314GlbD"))
            result = readGlobal (in);
        if (result != file::readNoError)
            return result;
        // Taken from the section's header, not from where its reader stopped, so unread data and
        // sections with another tag are passed over.
        in.setPosition (sectionStart + SerializedDataHeader::size + header.dataSize);
    }
    return file::readNoError;
}

int ToneBenchLibraryDataImporter::readPrograms (juce::InputStream& in)
{
    SerializedDataHeader section;
    if (!ToneBenchFileHeaderReaderWriter::read (in, section))
        return 6;
    // Tested before the loop, so a section with another count changes no program.
    if (section.itemCount != 500)
        return file::readInvalidProgramNumber;

    for (int i = 0; i < v58314_data::LibraryData::programCount; ++i)
    {
        const auto recordStart = in.getPosition();
        SerializedDataHeader record;
        if (!ToneBenchFileHeaderReaderWriter::read (in, record))
            return 7;
        // Inside the program section the same eight tag bytes name a program record.
        if (!ToneBenchFileHeaderReaderWriter::tagMatches (record.tag, "58314PrgD"))
            return 8;

        juce::MemoryBlock bytes;
        in.readIntoMemoryBlock (bytes, v58314_data::ProgramData::size);
        auto& program = library.getProgram (i);
        program.setBytes (bytes);
        // The order of these reads is the record's layout: program bytes, 32 bytes passed over, 24
        // of programmer, 64 of comment.
        in.skipNextBytes (32);
        v58314_data::ProgramInformation information;
        information.programmer = readText (in, 24);
        information.comment = readText (in, 64);
        program.setInformation (information);
        // Going by dataSize keeps the next record aligned when this one is longer than the fields
        // read.
        in.setPosition (recordStart + SerializedDataHeader::size + record.dataSize);
    }
    return file::readNoError;
}

int ToneBenchLibraryDataImporter::readGlobal (juce::InputStream& in)
{
    SerializedDataHeader header;
    if (!ToneBenchFileHeaderReaderWriter::read (in, header))
        return 9;
    if (!ToneBenchFileHeaderReaderWriter::tagMatches (header.tag, "58314GlbD"))
        return 10;
    // Zeroed first, so bytes a short stream does not supply count as 0.
    juce::uint8 global[80]{};
    in.read (global, sizeof (global));
    // Two banks of eight little-endian 16-bit entries start at byte 28: bank 1, entry 2 is at 28 +
    // 2 * (8 + 2) = 48. The last one ends at byte 60, inside the 80 read.
    for (int bank = 0; bank < 2; ++bank)
        for (int entry = 0; entry < 8; ++entry)
            library.getFavorites().set (bank, entry,
                                        juce::ByteOrder::littleEndianShort (global + 28 + 2 * (bank * 8 + entry)));
    return file::readNoError;
}
} // namespace v58314_file
