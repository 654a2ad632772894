#pragma once

namespace midi
{
class MidiDeviceManager;

// Whether the chosen port pair is served by the maker's USB-MIDI driver, which
// reports manufacturer 55 with product 5 for the input and 6 for the output.
struct MidiDriverCheck
{
    static constexpr int makerId = 55;
    static constexpr int inputProductId = 5;
    static constexpr int outputProductId = 6;

    // True when no warning is due: a port is not chosen yet, the interface reports no
    // identifiers at all (as ALSA), or both ports report the maker's driver.
    static bool isDriverAcceptable (MidiDeviceManager& devices);
};
} // namespace midi
