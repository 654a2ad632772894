// The arithmetic of the sequencer output that needs no sequencer: how the bytes are
// cut into events, the pool cells an event takes, and the destinations named by the
// framework's device identifiers. (That the events arrive whole is checked over real
// ALSA ports in the virtual machine.)
#include "midi/AlsaEventWriter.h"
#include "midi/AlsaSequencerOutput.h"

#include <gtest/gtest.h>
#include <numeric>

namespace
{
std::vector<juce::uint8> sysEx (size_t size)
{
    std::vector<juce::uint8> bytes (size, 0x55);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}
} // namespace

TEST (AlsaEventWriter, SysExOfAnySizeLeavesAsEventsOfAtMostTheirSize)
{
    const int e = AlsaEventWriter::eventBytes;
    struct Case
    {
        size_t size;
        std::vector<int> firstAndLast; // the sizes of the first and the last event
        size_t events;
    };
    const Case cases[] = {
        { 6, { 6, 6 }, 1 },              // a device inquiry
        { (size_t) e, { e, e }, 1 },     // exactly one event
        { (size_t) e + 1, { e, 1 }, 2 }, // the F7 alone in the second
        { 1030, { e, 6 }, 5 },           // a program dump
        { 65536, { e, e }, 256 },        // a 64 KB unit write
        { 65536 + 17, { e, 17 }, 257 },
    };
    for (const auto& c : cases)
    {
        const auto bytes = sysEx (c.size);
        const auto sizes = AlsaEventWriter::eventSizes (bytes.data(), bytes.size());
        ASSERT_EQ (sizes.size(), c.events) << c.size;
        EXPECT_EQ (sizes.front(), c.firstAndLast[0]) << c.size;
        EXPECT_EQ (sizes.back(), c.firstAndLast[1]) << c.size;
        EXPECT_EQ ((size_t) std::accumulate (sizes.begin(), sizes.end(), 0), c.size) << "every byte, once";
        for (int s : sizes)
            EXPECT_LE (s, e);
    }

    // Short messages are one event each, SysEx between them its own.
    const std::vector<juce::uint8> mixed{ 0x90, 0x40, 0x7F, 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7, 0xC0, 0x05 };
    EXPECT_EQ (AlsaEventWriter::eventSizes (mixed.data(), mixed.size()), (std::vector<int>{ 3, 6, 3 }));
}

TEST (AlsaEventWriter, AnEventTakesOneCellAndOneForEvery28BytesOfItsData)
{
    const std::pair<int, int> cases[] = { { 0, 1 }, { 1, 2 }, { 28, 2 }, { 29, 3 }, { 256, 11 }, { 5600, 201 } };
    for (auto [bytes, cells] : cases)
        EXPECT_EQ (AlsaEventWriter::cellsFor (bytes), cells) << bytes;
    // An ordinary client's input pool of 200 cells takes one cut event many times over,
    // and never one event of a whole large message.
    EXPECT_LT (AlsaEventWriter::cellsFor (AlsaEventWriter::eventBytes) * 10, 200);
    EXPECT_GT (AlsaEventWriter::cellsFor (6 * 1024), 200);
}

TEST (AlsaSequencerOutput, TheDestinationComesFromTheFrameworksIdentifier)
{
    struct Case
    {
        const char* identifier;
        bool valid;
        int client, port;
    };
    const Case cases[] = {
        { "128-0", true, 128, 0 }, { "20-3", true, 20, 3 }, { "0-1", true, 0, 1 },  { "128", false, 0, 0 },
        { "-0", false, 0, 0 },     { "128-", false, 0, 0 }, { "a-b", false, 0, 0 }, { "256-0", false, 0, 0 },
        { "12-3-4", false, 0, 0 }, { "", false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        int client = -1, port = -1;
        ASSERT_EQ (AlsaSequencerOutput::parseIdentifier (c.identifier, client, port), c.valid) << c.identifier;
        if (c.valid)
        {
            EXPECT_EQ (client, c.client) << c.identifier;
            EXPECT_EQ (port, c.port) << c.identifier;
        }
    }
}
