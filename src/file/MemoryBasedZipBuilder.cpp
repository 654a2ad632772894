#include "MemoryBasedZipBuilder.h"

#include <zlib.h>

void MemoryBasedZipBuilder::addEntry (const juce::String& name, const void* data, size_t size, int level)
{
    entries.push_back ({ name, juce::MemoryBlock (data, size), level, {} });
}

void MemoryBasedZipBuilder::addEntry (const juce::String& name, const juce::String& text, int level)
{
    const auto utf8 = text.toUTF8();
    addEntry (name, utf8.getAddress(), utf8.sizeInBytes() - 1, level);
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
void writeU16 (juce::OutputStream& out, juce::uint32 v) { out.writeShort ((short) (juce::uint16) v); }
void writeU32 (juce::OutputStream& out, juce::uint32 v) { out.writeInt ((int) v); }

struct Written
{
    juce::uint32 crc = 0, compressedSize = 0, size = 0, offset = 0;
    juce::uint16 method = 0;
};

void writeCommonFields (juce::OutputStream& out, const Written& w, size_t nameLength)
{
    writeU16 (out, 0); // flags
    writeU16 (out, w.method);
    writeU16 (out, MemoryBasedZipBuilder::dosTime);
    writeU16 (out, MemoryBasedZipBuilder::dosDate);
    writeU32 (out, w.crc);
    writeU32 (out, w.compressedSize);
    writeU32 (out, w.size);
    writeU16 (out, (juce::uint32) nameLength);
    writeU16 (out, 0); // extra field length
}
} // namespace

bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& out) const
{
    std::vector<Written> written;
    const auto start = out.getPosition();

    for (auto& entry : entries)
    {
        Written w;
        w.offset = (juce::uint32) (out.getPosition() - start);
        w.size = (juce::uint32) entry.data.getSize();
        w.crc = (juce::uint32) crc32 (crc32 (0, nullptr, 0), static_cast<const Bytef*> (entry.data.getData()),
                                      (uInt) entry.data.getSize());
        juce::MemoryBlock packed;
        const void* payload = entry.data.getData();
        size_t payloadSize = entry.data.getSize();
        if (entry.compressionLevel > 0)
        {
            if (!deflateRaw (entry.data.getData(), entry.data.getSize(), entry.compressionLevel, packed))
                return false;
            w.method = 8;
            payload = packed.getData();
            payloadSize = packed.getSize();
        }
        w.compressedSize = (juce::uint32) payloadSize;

        const auto name = entry.getStoredName().toUTF8();
        const auto nameLength = std::strlen (name.getAddress());
        writeU32 (out, 0x04034B50);
        writeU16 (out, 10); // version needed
        writeCommonFields (out, w, nameLength);
        if (!out.write (name.getAddress(), nameLength) || (payloadSize > 0 && !out.write (payload, payloadSize)))
            return false;
        written.push_back (w);
    }

    const auto directoryStart = (juce::uint32) (out.getPosition() - start);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& w = written[i];
        const auto name = entries[i].getStoredName().toUTF8();
        const auto nameLength = std::strlen (name.getAddress());
        writeU32 (out, 0x02014B50);
        writeU16 (out, 20); // version made by
        writeU16 (out, 10); // version needed
        writeCommonFields (out, w, nameLength);
        writeU16 (out, 0); // comment length
        writeU16 (out, 0); // disk number
        writeU16 (out, 0); // internal attributes
        writeU32 (out, 0); // external attributes
        writeU32 (out, w.offset);
        if (!out.write (name.getAddress(), nameLength))
            return false;
    }
    const auto directorySize = (juce::uint32) (out.getPosition() - start) - directoryStart;

    writeU32 (out, 0x06054B50);
    writeU16 (out, 0);
    writeU16 (out, 0);
    writeU16 (out, (juce::uint32) entries.size());
    writeU16 (out, (juce::uint32) entries.size());
    writeU32 (out, directorySize);
    writeU32 (out, directoryStart);
    writeU16 (out, 0);
    out.flush();
    return true;
}
