/*
 * Builds ToneBench files in memory for tests, from the inside out: a program, global or unknown
 * section is made as a block of its own, and file() joins the blocks behind one outer header. Each
 * level is written to its own stream first, because the header in front of it has to state its
 * size.
 */
#pragma once

#include "data/ProgramData.h"

#include <juce_core/juce_core.h>
#include <vector>

namespace brsn_test
{
// Builds ToneBench files as that tool writes them: eight tag bytes per header.
struct ToneBenchBuilder
{
    juce::MemoryOutputStream out;

    // The fields add up to the 32 written after the tag: 8 + 2 + 4 + 3 * 2 + 4 + 4 + 4. A longer
    // tag is cut to eight bytes, a shorter one filled with zeros.
    static void header (juce::MemoryOutputStream& o, const char* tag, juce::uint32 dataSize, juce::uint32 items)
    {
        char field[8]{};
        std::memcpy (field, tag, std::min<size_t> (8, std::strlen (tag)));
        o.write (field, 8);
        o.writeShort (32);
        o.writeInt ((int) dataSize);
        o.writeShort (0);
        o.writeShort (0);
        o.writeShort (0);
        o.writeInt ((int) items);
        o.writeInt (0);
        o.writeInt (-1);
    }

    // A program section announcing `count` programs and carrying `records` of them.
    static juce::MemoryBlock programs (int count, int records = 500, const char* recordTag = "58314PrgD",
                                       const char* programmer = nullptr)
    {
        juce::MemoryOutputStream body;
        for (int i = 0; i < records; ++i)
        {
            // 1168 is what follows the header: 1024 + 32 + 24 + 64 + 24.
            header (body, recordTag, 1168, 1);
            v58314_data::ProgramData p;
            p.setName ("TB " + juce::String (i));
            body.write (p.getBytes(), 1024);
            body.writeRepeatedByte (0, 32);
            char text[24]{};
            const juce::String who = programmer != nullptr ? juce::String (programmer) : "maker " + juce::String (i);
            std::memcpy (text, who.toRawUTF8(), std::min<size_t> (24, who.getNumBytesAsUTF8()));
            body.write (text, 24);
            char comment[64]{};
            std::strcpy (comment, "a comment");
            body.write (comment, 64);
            body.writeRepeatedByte (0, 24);
        }
        juce::MemoryOutputStream section;
        header (section, "58314PrgS", (juce::uint32) body.getDataSize(), (juce::uint32) count);
        section << body.getMemoryBlock();
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock global()
    {
        juce::MemoryOutputStream section;
        header (section, "58314GlbD", 80, 1);
        juce::uint8 data[80]{};
        for (int i = 0; i < 16; ++i)
        {
            // Sixteen values from 400 up, low byte first: 400 is 0x190, so bytes 28 and 29 are
            // 0x90 and 0x01.
            data[28 + 2 * i] = (juce::uint8) ((400 + i) & 0xFF);
            data[29 + 2 * i] = (juce::uint8) ((400 + i) >> 8);
        }
        section.write (data, 80);
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock other()
    {
        juce::MemoryOutputStream section;
        header (section, "58314Xyz", 10, 1);
        section.writeRepeatedByte (7, 10);
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock file (std::vector<juce::MemoryBlock> sections, const char* tag = "58314AllD")
    {
        juce::MemoryOutputStream body;
        for (auto& s : sections)
            body << s;
        juce::MemoryOutputStream whole;
        // The item count stays 3 whatever number of sections is passed.
        header (whole, tag, (juce::uint32) body.getDataSize(), 3);
        whole << body.getMemoryBlock();
        return whole.getMemoryBlock();
    }
};
} // namespace brsn_test
