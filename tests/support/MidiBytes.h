#pragma once

#include "midi/CVTXMidiMessage.h"

#include <initializer_list>
#include <vector>

namespace brsn_test
{
// A MIDI message written out byte by byte in a test.
inline CVTXMidiMessage midiMessage (std::initializer_list<int> values)
{
    std::vector<juce::uint8> v;
    for (int x : values)
        v.push_back ((juce::uint8) x);
    return CVTXMidiMessage (v);
}
} // namespace brsn_test
