#pragma once

#include "SimulatedBrisane.h"

#include <memory>

namespace v58314_midi
{
// The switches "--simulated-device[=LIB.brsnlib]" and "--simulated-fault=NAME[:K]":
// when present, the simulated brisane is attached to in-process ports that are
// listed before the computer's own, and the device manager uses those ports.
class SimulatedDeviceSetup
{
public:
    // Reads the switches; null when "--simulated-device" is absent. `error` says
    // what was wrong with a switch (an unreadable library, an unknown fault).
    static std::unique_ptr<SimulatedDeviceSetup> fromArguments (const juce::StringArray& arguments,
                                                                juce::String& error);
    ~SimulatedDeviceSetup();

    // The library file named by "--simulated-device=LIB" (seeding it needs the file
    // layer, so the caller reads it); empty when none is named.
    static juce::String getSeedLibraryPath (const juce::StringArray& arguments);

    SimulatedBrisane& getSynth() { return *synth; }
    VirtualMidiPortBackend& getBackend() { return *backend; }

private:
    SimulatedDeviceSetup();

    std::unique_ptr<MidiPortBackend> realPorts;
    std::unique_ptr<VirtualMidiPortBackend> backend;
    std::unique_ptr<SimulatedBrisane> synth;
};
} // namespace v58314_midi
