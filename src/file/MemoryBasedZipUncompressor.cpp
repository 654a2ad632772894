/*
 * Reads a ZIP archive held in memory. Opening loads the bytes and turns the central directory into
 * a member list; extractAll then unpacks and checks the members that are not folders and builds
 * the name index that find searches, so the calls go in that order. Going over a size or count
 * limit sets refused, which makes extractAll fail at once.
 */
#include "file/MemoryBasedZipUncompressor.h"

#include "base/BoundedFileReader.h"
#include "base/Utf8Text.h"

#include <zlib.h>

namespace
{
juce::uint16 u16 (const juce::uint8* p) { return juce::ByteOrder::littleEndianShort (p); }
juce::uint32 u32 (const juce::uint8* p) { return juce::ByteOrder::littleEndianInt (p); }

const char* const extractError = "Failed to open the zip file for reading";
} // namespace

void MemoryBasedZipUncompressor::open (const juce::File& file)
{
    archive.reset();
    members.clear();
    extracted.clear();
    refused = false;
    openFailed = false;
    const auto read = application::BoundedFileReader::read (file, (size_t) maxArchiveBytes, archive);
    if (read != application::BoundedFileReader::Result::ok)
    {
        // Too large counts as refused, every other read failure as openFailed, so at most one flag
        // is set.
        refused = read == application::BoundedFileReader::Result::tooLarge;
        openFailed = !refused;
        return;
    }
    // Parsing may fail after some members were added, so the partial list is dropped.
    if (!readDirectory())
        members.clear();
}

void MemoryBasedZipUncompressor::openFromMemory (const juce::MemoryBlock& data)
{
    members.clear();
    extracted.clear();
    openFailed = false;
    refused = (juce::int64) data.getSize() > maxArchiveBytes;
    // Copying an empty block would hand memcpy a null source.
    if (refused || data.isEmpty())
        archive.reset();
    else
        archive = data;
    if (!refused && !readDirectory())
        members.clear();
}

bool MemoryBasedZipUncompressor::readDirectory()
{
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());
    const size_t size = archive.getSize();
    // An end record without a comment takes 22 bytes; the check also stops an empty archive before
    // its pointer is read.
    if (size < 22)
        return false;

    // The end record sits in the last 22 + 65535 bytes (its comment may fill the rest).
    size_t end = 0;
    bool found = false;
    const size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
    // The test lowers pos before the body runs, so the unsigned position can reach 0: a 100-byte
    // archive is searched from 78 down to 0. Going backwards finds the last signature first.
    for (size_t pos = size - 22 + 1; pos-- > lowest;)
        if (u32 (bytes + pos) == 0x06054B50)
        {
            end = pos;
            found = true;
            break;
        }
    if (!found)
        return false;

    const juce::uint32 count = u16 (bytes + end + 10);
    const juce::uint32 directorySize = u32 (bytes + end + 12);
    const juce::uint32 directoryOffset = u32 (bytes + end + 16);
    // Added in 64 bits, since two 32-bit values could wrap to a small sum that passes.
    if ((juce::uint64) directoryOffset + directorySize > end)
        return false;
    if ((int) count > maxMembers)
    {
        refused = true;
        return false;
    }

    juce::uint64 total = 0;
    size_t pos = directoryOffset;
    const size_t directoryEnd = (size_t) directoryOffset + directorySize;
    for (juce::uint32 i = 0; i < count; ++i)
    {
        if (pos + 46 > directoryEnd || u32 (bytes + pos) != 0x02014B50)
            return false;
        ZipInputStream m;
        m.method = u16 (bytes + pos + 10);
        m.crc = u32 (bytes + pos + 16);
        m.compressedSize = u32 (bytes + pos + 20);
        m.size = u32 (bytes + pos + 24);
        const size_t nameLength = u16 (bytes + pos + 28);
        const size_t extraLength = u16 (bytes + pos + 30);
        const size_t commentLength = u16 (bytes + pos + 32);
        m.localHeaderOffset = u32 (bytes + pos + 42);
        if (pos + 46 + nameLength + extraLength + commentLength > directoryEnd)
            return false;
        m.name = application::Utf8Text::decode (bytes + pos + 46, nameLength);
        // Name, extra field and comment follow the 46 fixed bytes: a 5-byte name alone puts the
        // next record 51 bytes on.
        pos += 46 + nameLength + extraLength + commentLength;

        // The declared sizes are summed before anything is unpacked; extract holds each member to
        // its declared size, so the limit covers the real output too.
        total += m.size;
        if (total > maxTotalBytes)
        {
            refused = true;
            return false;
        }
        members.push_back (m);
    }
    return true;
}

bool MemoryBasedZipUncompressor::inflateRaw (const void* data, size_t size, size_t expectedSize,
                                             juce::MemoryBlock& result)
{
    // One byte of room beyond the declared size shows a member that inflates past it.
    result.setSize (expectedSize + 1);
    z_stream stream{};
    // The negative window size means raw deflate without a zlib header; 15 is the largest window
    // and also reads streams made with a smaller one.
    if (inflateInit2 (&stream, -15) != Z_OK)
        return false;
    stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
    stream.avail_in = (uInt) size;
    stream.next_out = static_cast<Bytef*> (result.getData());
    stream.avail_out = (uInt) result.getSize();
    const int status = inflate (&stream, Z_FINISH);
    const auto produced = stream.total_out;
    inflateEnd (&stream);
    // With 100 bytes declared the room is 101: a member of 101 bytes fails the count, a longer one
    // runs out of room before the stream ends.
    if (status != Z_STREAM_END || produced != expectedSize)
        return false;
    result.setSize (expectedSize);
    return true;
}

bool MemoryBasedZipUncompressor::extract (const ZipInputStream& m, juce::MemoryBlock& result) const
{
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());
    const size_t size = archive.getSize();
    const size_t local = m.localHeaderOffset;
    if ((juce::uint64) local + 30 > size || u32 (bytes + local) != 0x04034B50)
        return false;
    // Both lengths come from the local header, whose extra field may differ in length from the
    // directory's.
    const size_t dataStart = local + 30 + u16 (bytes + local + 26) + u16 (bytes + local + 28);
    if ((juce::uint64) dataStart + m.compressedSize > size)
        return false;

    const auto* data = bytes + dataStart;
    if (m.method == 0)
    {
        if (m.compressedSize != m.size)
            return false;
        result = juce::MemoryBlock (data, m.size);
    }
    else if (m.method == 8)
    {
        if (!inflateRaw (data, m.compressedSize, m.size, result))
            return false;
    }
    else
        return false;

    const auto crc = (juce::uint32) crc32 (crc32 (0, nullptr, 0), static_cast<const Bytef*> (result.getData()),
                                           (uInt) result.getSize());
    return crc == m.crc;
}

juce::String MemoryBasedZipUncompressor::extractAll()
{
    extracted.clear();
    byName.clear();
    if (refused)
        return extractError;
    for (auto& m : members)
    {
        if (m.name.endsWith ("/"))
            continue;
        juce::MemoryBlock data;
        if (!extract (m, data))
            return extractError;
        // The index is read before emplace_back, so it is the place this member is about to take.
        byName.emplace (m.name, extracted.size());
        extracted.emplace_back (m.name, std::move (data));
    }
    return {};
}

// The pointer leads into extracted, so it lasts only until the next open or extractAll clears
// that; an unknown name gives null.
const juce::MemoryBlock* MemoryBasedZipUncompressor::find (const juce::String& name) const
{
    auto it = byName.find (name);
    return it != byName.end() ? &extracted[it->second].second : nullptr;
}
