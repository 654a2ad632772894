#pragma once

#include "midi/simulator/SimulatedBrisane.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace v58314_midi
{
// The switches "--simulated-device[=LIB.brsnlib]" and "--simulated-fault=NAME[:K]":
// when present, the simulated brisane is attached to in-process ports that are
// listed before the computer's own, and the device manager uses those ports. The
// app and the command line both set it up through `attach`.
// "--simulated-device-after=SECONDS" plugs the simulated brisane in only that long
// after start, "--simulated-device-detach-after=SECONDS" pulls it out again that
// long after start; either one alone also sets the simulated device up.
class SimulatedDeviceSetup
{
public:
    // Reads a library file into the data (the file layer sits beside this one, so the
    // caller supplies it); returns the reader's result code.
    using LibraryReader = std::function<int (const juce::File&, v58314_data::LibraryData&)>;

    struct Problem
    {
        juce::String text;  // empty: none
        int readResult = 0; // the reader's result when the seed library could not be read
    };

    // Reads the switches; null when "--simulated-device" is absent. Otherwise the
    // simulated brisane is made the device manager's ports (call this before the
    // manager is first created) and, with "=LIB", takes its memory from that library
    // (a path relative to the working folder). A wrong switch or an unreadable
    // library is described in `problem`; the device is attached all the same.
    static std::unique_ptr<SimulatedDeviceSetup> attach (const juce::StringArray& arguments,
                                                         const LibraryReader& readLibrary, Problem& problem);

    // Detaches from the device manager's ports if still attached.
    ~SimulatedDeviceSetup();

    SimulatedBrisane& getSynth() { return *synth; }
    VirtualMidiPortBackend& getBackend() { return *backend; }

    // The seconds of the two timed switches; negative when absent.
    double getAttachAfter() const { return attachAfter; }
    double getDetachAfter() const { return detachAfter; }

private:
    SimulatedDeviceSetup();
    void startPlugTimer();
    void plugTimerLoop();

    double attachAfter = -1.0, detachAfter = -1.0;
    std::mutex timerLock;
    std::condition_variable timerSignal;
    bool timerStopping = false;
    std::thread plugTimer;

    std::unique_ptr<MidiPortBackend> realPorts;
    std::unique_ptr<VirtualMidiPortBackend> backend;
    std::unique_ptr<SimulatedBrisane> synth;
};
} // namespace v58314_midi
