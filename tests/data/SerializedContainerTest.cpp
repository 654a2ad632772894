/*
 * Writes containers with SerializedSectionDataWriter, checks the bytes at fixed offsets, then
 * reads them back with SerializedSectionDataReader. The writer fills the SerializedData it was
 * given: sections are added first, and finish comes last with the container's tag; without it the
 * data does not read back. The container and its sections use the same 32-byte little-endian
 * header: tag at 0, size at 10, count at 20, ninth tag character at 24. A payload follows its
 * header without padding, so the offsets in the tests are sums of 32 and payload sizes.
 */
#include "data/SerializedSection.h"

#include <gtest/gtest.h>

using namespace data;

namespace
{
// Takes unaligned offsets, which the headers need: the data size lies at 10. The offset is not
// checked against the block, so the caller must know that the block is long enough.
juce::uint32 u32At (const juce::MemoryBlock& b, size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + offset);
}
juce::uint16 u16At (const juce::MemoryBlock& b, size_t offset)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + offset);
}
// The block's index operator gives a plain char, which may be signed; the cast keeps a byte such
// as 0xFF at 255.
juce::uint8 byteAt (const juce::MemoryBlock& b, size_t offset) { return (juce::uint8) b[offset]; }
} // namespace

TEST (SerializedContainer, EmptyContainerIsOneHeader)
{
    SerializedData d;
    SerializedSectionDataWriter writer (d);
    writer.finish ("brsnFavS");
    const auto& b = d.getData();
    ASSERT_EQ (b.getSize(), 32u);
    EXPECT_EQ (juce::String (static_cast<const char*> (b.getData()), 8), "brsnFavS");
    EXPECT_EQ (u16At (b, 8), 32);
    EXPECT_EQ (u32At (b, 10), 0u);
    // The 16-bit values widen to int before they are added, so the sum is 0 only if all three are
    // 0.
    EXPECT_EQ (u16At (b, 14) + u16At (b, 16) + u16At (b, 18), 0);
    EXPECT_EQ (u32At (b, 20), 0u);
    EXPECT_EQ (u32At (b, 24), 0u);
    EXPECT_EQ (u32At (b, 28), 0xFFFFFFFFu);

    SerializedSectionDataReader reader (d);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "brsnFavS");
    EXPECT_TRUE (reader.getSections().empty());
}

TEST (SerializedContainer, LayoutOfSections)
{
    SerializedData d;
    SerializedSectionDataWriter writer (d);
    const char payload[] = { 1, 2, 3, 4, 5 };
    writer.addSection ("brsnPrgD", payload, sizeof (payload));
    writer.addTextSection ("brsnPrgI", "ab");
    writer.finish ("brsnProg");

    const auto& b = d.getData();
    // The container header takes 32 bytes, the binary section 32 + 5 and the text section 32 + 3,
    // two letters and a zero byte: 104 in all. The size field leaves out the container's own
    // header and holds 72.
    ASSERT_EQ (b.getSize(), 32u + 32 + 5 + 32 + 3);
    EXPECT_EQ (u32At (b, 10), (juce::uint32) b.getSize() - 32) << "container data size = all sections";
    EXPECT_EQ (u32At (b, 20), 2u) << "item count = sections";
    EXPECT_EQ (u32At (b, 32 + 10), 5u);
    EXPECT_EQ (u32At (b, 32 + 20), 1u);
    // Offset 64 is just past both headers, so this is the first payload byte.
    EXPECT_EQ (byteAt (b, 64), 1);
    // 32 + 37 + 32 + 2 = 103, the last byte of the block.
    EXPECT_EQ (byteAt (b, 32 + 37 + 32 + 2), 0) << "text sections end in one zero byte";

    SerializedSectionDataReader reader (d);
    ASSERT_TRUE (reader.read());
    ASSERT_EQ (reader.getSections().size(), 2u);
    EXPECT_EQ (reader.getSections()[0].tag, "brsnPrgD");
    EXPECT_EQ (reader.getSections()[0].payload, juce::MemoryBlock (payload, sizeof (payload)));
    EXPECT_EQ (reader.getSections()[1].getText(), "ab");
}

TEST (SerializedContainer, EveryTagRoundTripsAndNineCharacterPairsStayApart)
{
    const char* tags[] = { "brsnProg",  "brsnPrgD",  "brsnPrgI",  "brsnFavS",  "brsnFavD",  "dvrnTunS",
                           "dvrnTunSD", "dvrnTunSI", "dvrnTunO",  "dvrnTunOD", "dvrnTunOI", "brsnLibD",
                           "brsnLibP",  "brsnLibF",  "dvrnLibTS", "dvrnLibTO", "58314AllD", "58314PrgD",
                           "58314GlbD", "58314PrgS", "abc",       "x" };
    SerializedData d;
    SerializedSectionDataWriter writer (d);
    // One payload byte per section makes each section 33 bytes long, so section i starts at 32 + i
    // * 33. The offsets below rely on it.
    for (auto* tag : tags)
        writer.addSection (tag, tag, 1);
    writer.finish ("dvrnTunSD");

    SerializedSectionDataReader reader (d);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "dvrnTunSD");
    ASSERT_EQ (reader.getSections().size(), std::size (tags));
    for (size_t i = 0; i < std::size (tags); ++i)
        EXPECT_EQ (reader.getSections()[i].tag, tags[i]);

    // An eight-character tag is stored exactly, with reserved D left at zero; a
    // nine-character tag keeps its first eight in the tag field.
    const auto& b = d.getData();
    EXPECT_EQ (juce::String (static_cast<const char*> (b.getData()) + 32, 8), "brsnProg");
    EXPECT_EQ (u32At (b, 32 + 24), 0u);
    // Index 6 is dvrnTunSD, at 32 + 198 = 230. Its first eight characters equal the tag dvrnTunS,
    // so only the D at offset 24 tells the two apart.
    const size_t ninth = 32 + 6 * 33;
    EXPECT_EQ (juce::String (static_cast<const char*> (b.getData()) + ninth, 8), "dvrnTunS");
    EXPECT_EQ (u32At (b, ninth + 24), (juce::uint32) 'D');
    // Short tags are zero-filled.
    const size_t shortTag = 32 + 20 * 33;
    // Index 20 is abc, so offset 3 is the first byte after its text.
    EXPECT_EQ (byteAt (b, shortTag + 3), 0);
}

TEST (SerializedContainer, ReadsNeverTrustSizesBeyondTheBlock)
{
    SerializedData good;
    {
        SerializedSectionDataWriter writer (good);
        // The good container is 32 + 32 + 10 = 74 bytes; the damages below are chosen against
        // these sizes.
        writer.addSection ("brsnPrgD", "0123456789", 10);
        writer.finish ("brsnProg");
    }

    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> damage;
    };
    // Offset 42 holds the section's size: 11 is one more than the bytes that follow, and 0x7F in
    // the top byte at 45 makes it about two billion, close to the signed 32-bit limit. Offset 20
    // is the container's count, raised to 2 while one section is present.
    const Case cases[] = {
        { "section announces more than remains", [] (juce::MemoryBlock& b) { b[32 + 10] = 11; } },
        { "huge section size", [] (juce::MemoryBlock& b) { b[32 + 13] = (char) 0x7F; } },
        { "more sections than present", [] (juce::MemoryBlock& b) { b[20] = 2; } },
        { "cut payload", [] (juce::MemoryBlock& b) { b.setSize (b.getSize() - 1); } },
        { "empty block", [] (juce::MemoryBlock& b) { b.reset(); } },
        { "unfinished container", [] (juce::MemoryBlock& b) { b.fillWith ((juce::uint8) 0xFF); } },
    };
    for (auto& c : cases)
    {
        SerializedData d (good.getData());
        c.damage (d.getData());
        SerializedSectionDataReader reader (d);
        EXPECT_FALSE (reader.read()) << c.what;
    }

    // Destroying the writer does not complete the container; that takes a call of finish.
    SerializedData unfinished;
    {
        SerializedSectionDataWriter writer (unfinished);
        writer.addSection ("brsnPrgD", "x", 1);
    }
    EXPECT_FALSE (SerializedSectionDataReader (unfinished).read()) << "a writer never finished does not read back";
}

TEST (SerializedContainer, NestedContainersReadBack)
{
    SerializedData inner;
    {
        SerializedSectionDataWriter writer (inner);
        writer.addTextSection ("brsnFavD", "<x/>");
        writer.finish ("brsnFavS");
    }
    SerializedData outer;
    {
        SerializedSectionDataWriter writer (outer);
        // The whole inner container, 32 + 32 + 5 = 69 bytes, becomes the payload of one section.
        writer.addSection ("brsnLibF", inner.getData());
        writer.finish ("brsnLibD");
    }
    SerializedSectionDataReader reader (outer);
    ASSERT_TRUE (reader.read());
    // The payload is a complete container again, so a second reader can start at its first byte.
    SerializedData innerCopy (reader.getSections()[0].payload);
    SerializedSectionDataReader nested (innerCopy);
    ASSERT_TRUE (nested.read());
    EXPECT_EQ (nested.getTag(), "brsnFavS");
    EXPECT_EQ (nested.getSections()[0].getText(), "<x/>");
}
