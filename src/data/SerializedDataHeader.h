#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// The 32-byte header that heads a container and each of its sections
// (little-endian): tag[8], header size u16, data size u32, reserved A, B, C u16,
// item count u32, reserved D u32, then 0xFF fill up to 32 bytes.
//
// The tag field holds eight characters, but some tags have nine ("dvrnTunSD" and
// "dvrnTunSI" share their first eight). The ninth character is kept in the low byte
// of reserved D, which nothing else uses; tags of up to eight characters leave D at
// 0, so their headers are exactly the plain layout.
struct SerializedDataHeader
{
    static constexpr int size = 32;
    static constexpr int tagBytes = 8;

    juce::String tag;
    juce::uint16 headerSize = size;
    juce::uint32 dataSize = 0;
    juce::uint16 reservedA = 0, reservedB = 0, reservedC = 0;
    juce::uint32 itemCount = 0;
    juce::uint32 reservedD = 0;
};

class SerializedDataHeaderWriter
{
public:
    // Writes the header at the stream's position.
    static void write (juce::OutputStream& out, const juce::String& tag, juce::uint32 dataSize, juce::uint32 itemCount);
};

class SerializedDataHeaderReader
{
public:
    // Reads a header at the stream's position and moves to header start + header
    // size. Fails only when not even one tag byte can be read.
    static bool read (juce::InputStream& in, SerializedDataHeader& header);
};
} // namespace data
