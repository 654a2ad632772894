#include "file/MemoryBasedZipBuilder.h"

#include <limits>
#include <zlib.h>

void MemoryBasedZipBuilder::addEntry (const juce::String& name, const void* data, size_t size, int level)
{
    Entry entry;
    entry.name = name.toStdString();
    entry.owned = juce::MemoryBlock (data, size);
    entry.size = size;
    entry.compressionLevel = level;
    entries.push_back (std::move (entry));
}

void MemoryBasedZipBuilder::addEntry (const juce::String& name, const juce::String& text, int level)
{
    const auto utf8 = text.toUTF8();
    addEntry (name, utf8.getAddress(), utf8.sizeInBytes() - 1, level);
}

void MemoryBasedZipBuilder::addEntryReference (const juce::String& name, const void* data, size_t size, int level)
{
    Entry entry;
    entry.name = name.toStdString();
    entry.data = size > 0 ? data : "";
    entry.size = size;
    entry.compressionLevel = level;
    entries.push_back (std::move (entry));
}

bool MemoryBasedZipBuilder::deflateRaw (const void* data, size_t size, int level, juce::MemoryBlock& result)
{
    z_stream stream{};
    if (deflateInit2 (&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    result.setSize (deflateBound (&stream, (uLong) size) + 16);
    stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
    stream.avail_in = (uInt) size;
    stream.next_out = static_cast<Bytef*> (result.getData());
    stream.avail_out = (uInt) result.getSize();
    const int status = deflate (&stream, Z_FINISH);
    const auto produced = stream.total_out;
    deflateEnd (&stream);
    if (status != Z_STREAM_END)
        return false;
    result.setSize (produced);
    return true;
}

namespace
{
constexpr size_t localHeaderSize = 30, directoryHeaderSize = 46, endRecordSize = 22;

// Little-endian fields written at a cursor into the archive block.
struct Cursor
{
    juce::uint8* p;
    void u16 (juce::uint32 v)
    {
        *p++ = (juce::uint8) v;
        *p++ = (juce::uint8) (v >> 8);
    }
    void u32 (juce::uint32 v)
    {
        u16 (v & 0xFFFF);
        u16 (v >> 16);
    }
    void bytes (const std::string& s)
    {
        std::memcpy (p, s.data(), s.size());
        p += s.size();
    }
};

struct Written
{
    juce::uint32 crc = 0, compressedSize = 0, size = 0, offset = 0;
    juce::uint16 method = 0;
};

void writeCommonFields (Cursor& out, const Written& w, size_t nameLength)
{
    out.u16 (0); // flags
    out.u16 (w.method);
    out.u16 (MemoryBasedZipBuilder::dosTime);
    out.u16 (MemoryBasedZipBuilder::dosDate);
    out.u32 (w.crc);
    out.u32 (w.compressedSize);
    out.u32 (w.size);
    out.u16 ((juce::uint32) nameLength);
    out.u16 (0); // extra field length
}

// One raw-deflate compressor for every member of an archive: reset between members
// instead of set up and torn down for each (its state is a quarter megabyte).
// One deflate stream for small members and one for the rest, each set up once and
// reset between members. A reset clears the match hash, and for the hundreds of small
// members of a library (a few hundred bytes to a few kilobytes each) clearing a hash and
// window sized for 32 KB took longer than compressing them. A stream whose window covers
// the whole input finds the same matches, so small members get a 4 KB window and a hash
// to match; any inflater reads both.
class Compressor
{
public:
    ~Compressor()
    {
        for (auto& s : streams)
            if (s.level >= 0)
                deflateEnd (&s.stream);
    }

    // Compresses into [out, out + room); the compressed size, or -1.
    long long compress (const void* data, size_t size, int wantedLevel, juce::uint8* out, size_t room)
    {
        const bool small = size <= smallMemberLimit;
        auto& s = streams[small ? 0 : 1];
        if (s.level != wantedLevel)
        {
            if (s.level >= 0)
                deflateEnd (&s.stream);
            s.stream = z_stream{};
            s.level = -1;
            if (deflateInit2 (&s.stream, wantedLevel, Z_DEFLATED, small ? -12 : -15, small ? 4 : 8,
                              Z_DEFAULT_STRATEGY) != Z_OK)
                return -1;
            s.level = wantedLevel;
        }
        else if (deflateReset (&s.stream) != Z_OK)
            return -1;
        s.stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
        s.stream.avail_in = (uInt) size;
        s.stream.next_out = out;
        s.stream.avail_out = (uInt) room;
        if (deflate (&s.stream, Z_FINISH) != Z_STREAM_END)
            return -1;
        return (long long) s.stream.total_out;
    }

private:
    static constexpr size_t smallMemberLimit = 4096;

    struct Stream
    {
        z_stream stream{};
        int level = -1;
    };
    Stream streams[2];
};
} // namespace

bool MemoryBasedZipBuilder::buildArchive (juce::MemoryBlock& archive) const
{
    constexpr size_t limit = std::numeric_limits<juce::uint32>::max();
    // The largest archive these members can make: deflate never grows data past its bound.
    size_t bound = endRecordSize;
    for (auto& e : entries)
    {
        if (e.size > limit || e.name.size() > 0xFFFF)
            return false;
        bound += localHeaderSize + directoryHeaderSize + 2 * e.name.size();
        bound += e.compressionLevel > 0 ? (size_t) compressBound ((uLong) e.size) : e.size;
    }
    if (bound > limit || entries.size() > 0xFFFF)
        return false;

    archive.reset(); // nothing of the old contents is kept, so none is copied
    archive.setSize (bound);
    auto* const base = static_cast<juce::uint8*> (archive.getData());
    size_t position = 0;
    std::vector<Written> written;
    written.reserve (entries.size());
    Compressor compressor;

    for (auto& e : entries)
    {
        Written w;
        w.offset = (juce::uint32) position;
        w.size = (juce::uint32) e.size;
        w.crc = (juce::uint32) crc32 (crc32 (0, nullptr, 0), static_cast<const Bytef*> (e.bytes()), (uInt) e.size);
        auto* const payload = base + position + localHeaderSize + e.name.size();
        if (e.compressionLevel > 0)
        {
            const auto packed =
                compressor.compress (e.bytes(), e.size, e.compressionLevel, payload, bound - (size_t) (payload - base));
            if (packed < 0)
                return false;
            w.method = 8;
            w.compressedSize = (juce::uint32) packed;
        }
        else
        {
            if (e.size > 0)
                std::memcpy (payload, e.bytes(), e.size);
            w.compressedSize = (juce::uint32) e.size;
        }

        Cursor out{ base + position };
        out.u32 (0x04034B50);
        out.u16 (10); // version needed
        writeCommonFields (out, w, e.name.size());
        out.bytes (e.name);
        position = (size_t) (payload - base) + w.compressedSize;
        written.push_back (w);
    }

    const auto directoryStart = position;
    Cursor out{ base + position };
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& w = written[i];
        out.u32 (0x02014B50);
        out.u16 (20); // version made by
        out.u16 (10); // version needed
        writeCommonFields (out, w, entries[i].name.size());
        out.u16 (0); // comment length
        out.u16 (0); // disk number
        out.u16 (0); // internal attributes
        out.u32 (0); // external attributes
        out.u32 (w.offset);
        out.bytes (entries[i].name);
    }
    const auto directoryEnd = (size_t) (out.p - base);

    out.u32 (0x06054B50);
    out.u16 (0);
    out.u16 (0);
    out.u16 ((juce::uint32) entries.size());
    out.u16 ((juce::uint32) entries.size());
    out.u32 ((juce::uint32) (directoryEnd - directoryStart));
    out.u32 ((juce::uint32) directoryStart);
    out.u16 (0);

    // Trimming gives back the unused end; the bytes are not copied elsewhere.
    archive.setSize ((size_t) (out.p - base));
    return true;
}

bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& out) const
{
    juce::MemoryBlock archive;
    if (!buildArchive (archive) || !out.write (archive.getData(), archive.getSize()))
        return false;
    out.flush();
    return true;
}
