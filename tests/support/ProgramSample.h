#pragma once

#include "data/ProgramData.h"

namespace brsn_test
{
// Record offsets of the list's parameters (group 1 starts at 16).
struct ListParameterByte
{
    static constexpr int voiceMode = 16 + 5, wave1 = 16 + 6, wave2 = 16 + 12, multi = 16 + 22;
};

// A program of its own sound with the list's parameters given: `variant` goes into a byte no
// list column shows, so programs alike in every column can still be different sounds.
inline v58314_data::ProgramData makeProgram (const juce::String& name, int voice, int wave1, int wave2, int multi,
                                             int variant = 0)
{
    v58314_data::ProgramData p;
    juce::MemoryBlock bytes (p.getBytes(), v58314_data::ProgramData::size);
    bytes[ListParameterByte::voiceMode] = (char) voice;
    bytes[ListParameterByte::wave1] = (char) wave1;
    bytes[ListParameterByte::wave2] = (char) wave2;
    bytes[ListParameterByte::multi] = (char) multi;
    bytes[600] = (char) variant;
    p.setBytes (bytes);
    p.setName (name);
    return p;
}
} // namespace brsn_test
