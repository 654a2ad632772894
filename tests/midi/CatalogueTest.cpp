/*
 * Checks the MIDI system-exclusive messages that SysExGenerator builds and MidiMessageAnalyzer
 * recognises, working on bytes in memory with no port or device. The first test compares built
 * messages with their expected length and leading bytes. The second covers the packing of 8-bit
 * data into 7-bit bytes, which sets the length of the program, global and user slot dumps. The
 * third gives built, shortened and handwritten messages to the analyzer and checks the kind, value
 * and data that come back. The tests share no state.
 */
#include "midi/SysExCatalogue.h"

#include "MidiBytes.h"

#include <gtest/gtest.h>
#include <random>

using namespace v58314_midi;

namespace
{
// A negative count takes the whole block. Group size 1 puts a space between bytes, so F0 followed
// by 42 reads "F0 42", the form of the expected strings.
juce::String hex (const juce::MemoryBlock& b, int count = -1)
{
    return juce::String::toHexString (b.getData(), count < 0 ? (int) b.getSize() : count, 1).toUpperCase();
}

} // namespace

TEST (Catalogue, OutgoingMessagesByteForByte)
{
    const SysExGenerator ch0 (0), ch15 (15);
    v58314_data::ProgramData program;
    v58314_data::TuneScaleData scale;
    v58314_data::TuneOctData octave;
    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        // Full length, F0 and F7 included. The current program dump has 7 header bytes, 1171
        // packed bytes and F7, which makes 1179; the numbered dump adds two number bytes and
        // reaches 1181.
        int size;
        juce::String start;
    };
    // Zero-filled unit of 100 bytes. Its dump of 134 bytes is 9 header bytes, 124 packed bytes and
    // F7; 124 is the packed length of 108, so the slot data is 8 bytes longer than this block.
    juce::MemoryBlock unit (100, true);
    v58314_data::UserSlotData slot (unit);
    // Program numbers travel as two 7-bit bytes, low one first: 300 = 2 * 128 + 44, hence 2C 02.
    // The channel is the low half of the third byte, so channel 15 turns 30 into 3F.
    const Case cases[] = {
        { "device inquiry", ch0.makeDeviceInquiry(), 6, "F0 7E 7F 06 01 F7" },
        { "program 0 request", ch0.makeProgramDumpRequest (0), 10, "F0 42 30 00 01 51 1C 00 00 F7" },
        { "program 300 request", ch0.makeProgramDumpRequest (300), 10, "F0 42 30 00 01 51 1C 2C 02 F7" },
        { "global request on channel 15", ch15.makeGlobalDumpRequest(), 8, "F0 42 3F 00 01 51 0E F7" },
        { "scale request", ch0.makeTuneScaleDumpRequest (5), 9, "F0 42 30 00 01 51 14 05 F7" },
        { "octave request", ch0.makeTuneOctDumpRequest (2), 9, "F0 42 30 00 01 51 15 02 F7" },
        { "current program", ch0.makeCurrentProgramDump (program), 1179, "F0 42 30 00 01 51 40" },
        { "program dump 300", ch0.makeProgramDump (300, program), 1181, "F0 42 30 00 01 51 4C 2C 02" },
        { "global dump", ch0.makeGlobalDump (juce::MemoryBlock (80, true)), 100, "F0 42 30 00 01 51 51" },
        { "scale dump", ch0.makeTuneScaleDump (3, scale), 393, "F0 42 30 00 01 51 44 03 00 00 00 01" },
        { "current scale", ch0.makeCurrentTuneScaleDump (scale), 393, "F0 42 30 00 01 51 44 7F" },
        { "octave dump", ch0.makeTuneOctDump (1, octave), 45, "F0 42 30 00 01 51 45 01" },
        { "current octave", ch0.makeCurrentTuneOctDump (octave), 45, "F0 42 30 00 01 51 45 7F" },
        { "clear reverb slot 2", ch0.makeClearUserSlot (3, 2), 10, "F0 42 30 00 01 51 1B 03 02 F7" },
        { "status of oscillator 15", ch0.makeUserSlotStatusRequest (4, 15), 10, "F0 42 30 00 01 51 19 04 0F F7" },
        { "swap", ch0.makeSwapUserSlots (1, 2, 5), 11, "F0 42 30 00 01 51 1E 01 02 05 F7" },
        { "100-byte unit block", ch0.makeUserSlotDump (4, 3, slot), 134, "F0 42 30 00 01 51 4A 04 03" },
        { "port search", SysExGenerator::makePortSearch (0x25), 6, "F0 42 50 00 25 F7" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ ((int) c.block.getSize(), c.size) << c.what;
        EXPECT_TRUE (hex (c.block).startsWith (c.start)) << c.what << ": " << hex (c.block, 12);
        // The start pattern of a dump stops long before its end, so the closing byte is checked by
        // itself. The cast matters where char is signed: F7 would compare as a negative number.
        EXPECT_EQ ((juce::uint8) c.block[c.block.getSize() - 1], 0xF7) << c.what;
    }
}

TEST (Catalogue, SevenBitPacking)
{
    // Every started group of seven bytes costs one extra byte. 1024 = 146 * 7 + 2 gives 146 * 8 +
    // 3 = 1171, and 80 = 11 * 7 + 3 gives 88 + 4 = 92. Empty input must not leave a lone extra
    // byte.
    EXPECT_EQ (packedLength (1024), 1171u);
    EXPECT_EQ (packedLength (80), 92u);
    EXPECT_EQ (packedLength (32), 37u);
    EXPECT_EQ (packedLength (0), 0u);
    EXPECT_EQ (packedLength (108), 124u);

    // The top bit of the first byte moves to bit 0 of the leading byte; its low seven bits, zero
    // here, stay in the byte after it.
    const juce::uint8 one[7] = { 0x80, 0, 0, 0, 0, 0, 0 };
    juce::uint8 packed[8];
    packSevenBit (one, 7, packed);
    EXPECT_EQ (juce::String::toHexString (packed, 8, 1).toUpperCase(), "01 00 00 00 00 00 00 00");

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random (58314);
    // 1 and 6 are partial groups, 7 is exactly one, and 8 spills a single byte into a second
    // group.
    for (size_t n : { 1u, 6u, 7u, 8u, 80u, 1024u, 1500u })
    {
        std::vector<juce::uint8> data (n), back (n);
        for (auto& b : data)
            b = (juce::uint8) random();
        std::vector<juce::uint8> wire (packedLength (n));
        packSevenBit (data.data(), n, wire.data());
        // Inside a system-exclusive message a byte of 0x80 or more would be taken for a status
        // byte.
        for (auto b : wire)
            ASSERT_LT (b, 0x80);
        unpackSevenBit (wire.data(), wire.size(), n, back.data());
        EXPECT_EQ (back, data) << n;
    }
}

TEST (Catalogue, AnalyzerKindsAndMinimumLengths)
{
    const SysExGenerator g (0);
    v58314_data::ProgramData program;
    program.setName ("Round trip");
    auto dump = g.makeProgramDump (300, program);

    auto info = MidiMessageAnalyzer::analyze (CVTXMidiMessage (dump));
    EXPECT_EQ (info.kind, AnalyzedInformation::ProgramDump);
    EXPECT_EQ (info.value, 300);
    // Must stop the test on a wrong size, because the memcmp below reads 1024 bytes.
    ASSERT_EQ (info.data.getSize(), 1024u);
    EXPECT_EQ (std::memcmp (info.data.getData(), program.getBytes(), 1024), 0);

    // Drops only the closing F7 from the 1181 bytes. That is enough to break a program dump,
    // whereas the scale dump below tolerates the same loss.
    dump.setSize (1180);
    EXPECT_EQ (MidiMessageAnalyzer::analyze (CVTXMidiMessage (dump)).kind, AnalyzedInformation::Broken);

    v58314_data::TuneScaleData scale;
    auto scaleDump = g.makeTuneScaleDump (2, scale);
    scaleDump.setSize (392);
    info = MidiMessageAnalyzer::analyze (CVTXMidiMessage (scaleDump));
    EXPECT_EQ (info.kind, AnalyzedInformation::TuneScaleDump) << "392 bytes (F7 missing) are accepted";
    EXPECT_EQ (info.value, 2);
    scaleDump.setSize (391);
    EXPECT_EQ (MidiMessageAnalyzer::analyze (CVTXMidiMessage (scaleDump)).kind, AnalyzedInformation::Broken);

    struct Case
    {
        const char* what;
        CVTXMidiMessage message;
        int kind;
    };
    // A header, zero data and F7. The 20-byte copy of its front falls between the 10-byte empty
    // status and this full one, and so counts as Broken.
    std::vector<juce::uint8> status48 (48, 0);
    const juce::uint8 head[] = { 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x49 };
    std::copy (std::begin (head), std::end (head), status48.begin());
    status48.back() = 0xF7;
    std::vector<juce::uint8> status20 (status48.begin(), status48.begin() + 20);
    // A different maker, model or function gives None; Broken is kept for a known function with a
    // wrong length. The short inquiry reply is the exception and gives None too.
    const Case cases[] = {
        { "ACK", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x23, 0xF7 }),
          AnalyzedInformation::Ack },
        { "NAK on channel 5", brsn_test::midiMessage ({ 0xF0, 0x42, 0x35, 0x00, 0x01, 0x51, 0x24, 0xF7 }),
          AnalyzedInformation::Nak },
        { "format error", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x26, 0xF7 }),
          AnalyzedInformation::FormatError },
        { "user content error", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x2B, 0xF7 }),
          AnalyzedInformation::UserCommError },
        { "empty slot status", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x49, 0x04, 0x03, 0xF7 }),
          AnalyzedInformation::UserSlotStatus },
        { "full slot status", CVTXMidiMessage (status48), AnalyzedInformation::UserSlotStatus },
        { "20-byte slot status", CVTXMidiMessage (status20), AnalyzedInformation::Broken },
        { "another model", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x52, 0x23, 0xF7 }),
          AnalyzedInformation::None },
        { "another maker", brsn_test::midiMessage ({ 0xF0, 0x41, 0x30, 0x00, 0x01, 0x51, 0x23, 0xF7 }),
          AnalyzedInformation::None },
        { "unknown function", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x60, 0xF7 }),
          AnalyzedInformation::None },
        { "inquiry reply",
          brsn_test::midiMessage ({ 0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x51, 0x01, 0, 0, 1, 0, 0, 0, 0xF7 }),
          AnalyzedInformation::DeviceInquiryReply },
        { "14-byte inquiry reply",
          brsn_test::midiMessage ({ 0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x51, 0x01, 0, 0, 1, 0, 0, 0xF7 }),
          AnalyzedInformation::None },
        { "program request", brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x1C, 0x2C, 0x02, 0xF7 }),
          AnalyzedInformation::ProgramDumpRequest },
    };
    for (auto& c : cases)
        EXPECT_EQ (MidiMessageAnalyzer::analyze (c.message).kind, c.kind) << c.what;
    EXPECT_EQ (MidiMessageAnalyzer::analyze (
                   brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x1C, 0x2C, 0x02, 0xF7 }))
                   .value,
               300);
    // The short status has nothing after its two slot bytes, yet the result still holds a 32-byte
    // block.
    EXPECT_EQ (MidiMessageAnalyzer::analyze (
                   brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x49, 0x04, 0x03, 0xF7 }))
                   .data.getSize(),
               32u);
}
