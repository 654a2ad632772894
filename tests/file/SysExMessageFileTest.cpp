/*
 * Exercises MIDI System Exclusive messages stored as raw .syx bytes and inside Standard MIDI
 * Files. Both parsers sort their input into whole messages and truncated starts, with offsets into
 * the image, and the hand-built images here make those offsets countable. makeMidiFile is checked
 * by parsing its own output, and write and read are tried on files in a temporary folder. Damage
 * after a valid header tag is no parse failure: the messages found before it are kept.
 */
#include "file/SysExMessageFile.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using v58314_file::SysExMessageFile;
using Bytes = std::vector<juce::uint8>;

namespace
{
Bytes bytesOf (const juce::MemoryBlock& block)
{
    auto* b = static_cast<const juce::uint8*> (block.getData());
    return Bytes (b, b + block.getSize());
}

juce::MemoryBlock blockOf (const Bytes& bytes) { return juce::MemoryBlock (bytes.data(), bytes.size()); }

// Offsets count from the start of the image and point at the 0xF0. An unfinished message is listed
// in truncated by its start, and its bytes do not add to ignored. In the noise case ignored is 5:
// three bytes before the message, the 0xF8 inside it and the 0xFE after it.
struct SyxCase
{
    const char* name;
    Bytes image;
    std::vector<std::pair<size_t, Bytes>> messages;
    std::vector<size_t> truncated;
    size_t ignored;
};

// A file of one MIDI track, its chunk length given (or taken from the track).
Bytes midiFile (const Bytes& track, long declaredLength = -1)
{
    Bytes file = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96, 'M', 'T', 'r', 'k' };
    // A negative length stands for the real track size; another value lets a test declare a chunk
    // that does not fit its data.
    const auto length = (juce::uint32) (declaredLength < 0 ? (long) track.size() : declaredLength);
    // MIDI files store lengths with the high byte first, so a track of 300 bytes is written as 00
    // 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back ((juce::uint8) (length >> shift));
    file.insert (file.end(), track.begin(), track.end());
    return file;
}
} // namespace

TEST (SysExMessageFile, SyxImagesSplitIntoWholeMessages)
{
    const SyxCase cases[] = {
        { "concatenated",
          { 0xF0, 1, 2, 0xF7, 0xF0, 3, 0xF7 },
          { { 0, { 0xF0, 1, 2, 0xF7 } }, { 4, { 0xF0, 3, 0xF7 } } },
          {},
          0 },
        { "noise around and clock inside",
          { 0x90, 0x40, 0x7F, 0xF0, 1, 0xF8, 2, 0xF7, 0xFE },
          { { 3, { 0xF0, 1, 2, 0xF7 } } },
          {},
          5 },
        { "cut off at the end", { 0xF0, 1, 2, 0xF7, 0xF0, 5, 6 }, { { 0, { 0xF0, 1, 2, 0xF7 } } }, { 4 }, 0 },
        { "ended by a status byte", { 0xF0, 1, 0x90, 0x40, 0xF0, 2, 0xF7 }, { { 4, { 0xF0, 2, 0xF7 } } }, { 0 }, 2 },
        { "two starts", { 0xF0, 1, 0xF0, 2, 0xF7 }, { { 2, { 0xF0, 2, 0xF7 } } }, { 0 }, 0 },
        { "empty", {}, {}, {}, 0 },
        { "no message at all", { 0x7F, 0xF7, 0x00 }, {}, {}, 3 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A message ends properly only at 0xF7. Another status byte, a new 0xF0 or the end of the
        // image leaves it truncated, but a real-time byte such as 0xF8 is dropped and the message
        // goes on.
        const auto contents = SysExMessageFile::parseSyx (c.image.data(), c.image.size());
        ASSERT_EQ (contents.messages.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
        {
            EXPECT_EQ (contents.messages[i].offset, c.messages[i].first);
            EXPECT_EQ (bytesOf (contents.messages[i].bytes), c.messages[i].second);
        }
        ASSERT_EQ (contents.truncated.size(), c.truncated.size());
        for (size_t i = 0; i < c.truncated.size(); ++i)
            EXPECT_EQ (contents.truncated[i].offset, c.truncated[i]);
        EXPECT_EQ (contents.ignoredBytes, c.ignored);
    }
}

TEST (SysExMessageFile, MidiFileOfMessagesReadsBackTheSameMessagesSpacedForACable)
{
    // 3000 bytes take long enough on a MIDI cable that the wait before the next message needs more
    // than one delta byte.
    Bytes big (3000, 0x11);
    big.front() = 0xF0;
    big.back() = 0xF7;
    const std::vector<juce::MemoryBlock> messages = { blockOf ({ 0xF0, 0x42, 0x30, 0xF7 }), blockOf (big),
                                                      blockOf ({ 0xF0, 0x7E, 0xF7 }) };
    const auto image = SysExMessageFile::makeMidiFile (messages);
    const auto* b = static_cast<const juce::uint8*> (image.getData());
    ASSERT_TRUE (SysExMessageFile::isMidiFile (b, image.getSize()));
    // Bytes 8 to 13 of the header are three big-endian 16-bit values: format, track count and
    // ticks per quarter note. The low bytes of the first two are checked here.
    EXPECT_EQ (b[9], 0) << "format 0";
    EXPECT_EQ (b[11], 1) << "one track";

    SysExMessageFile::Contents contents;
    ASSERT_TRUE (SysExMessageFile::parseMidiFile (b, image.getSize(), contents));
    ASSERT_EQ (contents.messages.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (contents.messages[i].bytes, messages[i]);
    EXPECT_TRUE (contents.truncated.empty());

    // The third message waits for the 3000 bytes before it: about a second at 31,250 baud
    // (96 ticks per half second), written as a two-byte delta.
    const auto third = contents.messages[2].offset;
    // A variable-length number carries seven bits per byte, high part first. One byte takes 320
    // microseconds (10 bits at 31,250 baud) and 100,000 are added as a margin, so 1,060,000 * 96 /
    // 500,000 gives 203 after rounding down, plus 1 is 204, stored as 81 4C.
    const int delta = ((b[third - 2] & 0x7F) << 7) | b[third - 1];
    EXPECT_EQ (delta, (3000 * 320 + 100000) * 96 / 500000 + 1);
}

TEST (SysExMessageFile, MidiTracksGiveTheirSysExAndSkipEverythingElse)
{
    const Bytes track = {
        0x00, 0xFF, 0x03, 0x02, 'h',  'i',        // meta: track name
        0x00, 0x90, 0x40, 0x7F, 0x10, 0x41, 0x7F, // note on, then one in running status
        0x00, 0xC0, 0x05,                         // program change (one data byte)
        0x00, 0xF0, 0x03, 0x42, 0x01, 0xF7,       // a whole message
        0x00, 0xF0, 0x02, 0x42, 0x02,             // a message in two packets...
        0x05, 0xF7, 0x02, 0x03, 0xF7,             // ...the continuation
        0x00, 0xF7, 0x04, 0xF0, 0x42, 0x04, 0xF7, // an escape holding a whole message
        0x00, 0xF0, 0x02, 0x42, 0x05,             // begun...
        0x00, 0xF0, 0x02, 0x42, 0x06,             // ...and never ended: the next starts
        0x00, 0xFF, 0x2F, 0x00,
    };
    const auto file = midiFile (track);
    SysExMessageFile::Contents contents;
    ASSERT_TRUE (SysExMessageFile::parseMidiFile (file.data(), file.size(), contents));
    // The track data starts after the 14-byte header and the 8 bytes of chunk tag and length.
    // Offsets below add the position of the 0xF0 in the track, past its delta: the first message
    // has its delta at 16 and its 0xF0 at 17.
    const size_t base = 22;
    ASSERT_EQ (contents.messages.size(), 3u);
    EXPECT_EQ (bytesOf (contents.messages[0].bytes), (Bytes{ 0xF0, 0x42, 0x01, 0xF7 }));
    EXPECT_EQ (contents.messages[0].offset, base + 17);
    EXPECT_EQ (bytesOf (contents.messages[1].bytes), (Bytes{ 0xF0, 0x42, 0x02, 0x03, 0xF7 }));
    EXPECT_EQ (contents.messages[1].offset, base + 23);
    EXPECT_EQ (bytesOf (contents.messages[2].bytes), (Bytes{ 0xF0, 0x42, 0x04, 0xF7 }));
    // Both starts are reported: the one at 40 is cut off by the next 0xF0, the one at 45 by the
    // end of the track.
    ASSERT_EQ (contents.truncated.size(), 2u);
    EXPECT_EQ (contents.truncated[0].offset, base + 40);
    EXPECT_EQ (contents.truncated[1].offset, base + 45);
}

TEST (SysExMessageFile, DamagedMidiFilesKeepWhatCameBeforeTheDamage)
{
    const Bytes whole = { 0x00, 0xF0, 0x02, 0x42, 0xF7 };
    struct Case
    {
        const char* name;
        Bytes file;
        size_t messages;
    };
    // Puts one good message ahead of the damage, so a count of 1 means that it was kept and
    // nothing after the damage was taken. Only the overlong chunk gives 2, because its 10 real
    // bytes are still read although 4000 are declared.
    auto withTail = [&] (Bytes tail, long declared = -1)
    {
        Bytes track = whole;
        track.insert (track.end(), tail.begin(), tail.end());
        return midiFile (track, declared);
    };
    const Case cases[] = {
        { "chunk longer than the file", withTail ({ 0x00, 0xF0, 0x02, 0x42, 0xF7 }, 4000), 2 },
        { "data byte with no running status", withTail ({ 0x00, 0x40, 0x00, 0xF0, 0x01, 0xF7 }), 1 },
        { "system common byte", withTail ({ 0x00, 0xF2, 0x00, 0x00 }), 1 },
        { "endless length", withTail ({ 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }), 1 },
        { "length past the chunk", withTail ({ 0x00, 0xF0, 0x7F, 0x42 }), 1 },
        { "meta cut short", withTail ({ 0x00, 0xFF }), 1 },
        { "header only", Bytes{ 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96 }, 0 },
        { "header claims more than there is", Bytes{ 'M', 'T', 'h', 'd', 0, 0, 0x7F, 6, 0, 0, 0, 1, 0, 96 }, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SysExMessageFile::Contents contents;
        // Parsing succeeds in every case, even for a header that claims 0x7F06 bytes in a file of
        // 14. Only the wrong tag further down is turned away.
        ASSERT_TRUE (SysExMessageFile::parseMidiFile (c.file.data(), c.file.size(), contents));
        EXPECT_EQ (contents.messages.size(), c.messages);
    }
    const Bytes notMidi = { 'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96 };
    SysExMessageFile::Contents contents;
    EXPECT_FALSE (SysExMessageFile::parseMidiFile (notMidi.data(), notMidi.size(), contents));
}

TEST (SysExMessageFile, FilesAreToldByTheirContentAndWrittenWhole)
{
    brsn_test::TempHome home;
    const auto folder = home.getFolder();
    const std::vector<juce::MemoryBlock> messages = { blockOf ({ 0xF0, 0x42, 0x30, 0xF7 }) };
    // A MIDI file named .syx is still read as a MIDI file.
    const auto misnamed = folder.getChildFile ("a.syx");
    // The last argument chooses the format: true writes a MIDI file, false the bare message bytes,
    // which is why b.syx is exactly 4 bytes long.
    ASSERT_EQ (SysExMessageFile::write (misnamed, messages, true), 0);
    SysExMessageFile::Contents contents;
    ASSERT_EQ (SysExMessageFile::read (misnamed, contents), 0);
    EXPECT_TRUE (contents.midiFile);
    ASSERT_EQ (contents.messages.size(), 1u);

    const auto syx = folder.getChildFile ("b.syx");
    ASSERT_EQ (SysExMessageFile::write (syx, messages, false), 0);
    EXPECT_EQ (syx.getSize(), 4);
    EXPECT_EQ (SysExMessageFile::read (folder.getChildFile ("missing.syx"), contents), 1);

    // Too large to be a dump: refused unread.
    const auto huge = folder.getChildFile ("huge.syx");
    {
        // Seeking to the limit and writing one byte makes the file one byte too long without
        // filling it by hand. The inner block closes the stream, so the full length is on disk
        // before read looks at it.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (SysExMessageFile::maximumFileSize);
        out.writeByte (0);
    }
    EXPECT_EQ (SysExMessageFile::read (huge, contents), 2);
}

TEST (SysExMessageFile, ProgramFileNamesAreSafe)
{
    // The number is the zero-based index plus one, in three digits. Characters such as / : * ?
    // become underscores and trailing spaces go, a blank name leaves the number alone, and dots
    // stay because the number in front keeps the result from being a bare "..".
    EXPECT_EQ (SysExMessageFile::programFileName (0, "Init Program", false), "001 Init Program.syx");
    EXPECT_EQ (SysExMessageFile::programFileName (41, "A/B:C*?  ", true), "042 A_B_C__.mid");
    EXPECT_EQ (SysExMessageFile::programFileName (499, "   ", false), "500.syx");
    EXPECT_EQ (SysExMessageFile::programFileName (9, "..", false), "010 ...syx");
}
