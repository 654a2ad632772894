#pragma once

#include "midi/VirtualMidiPortBackend.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class AlsaEventWriter;

namespace v58314_midi
{
// The simulated brisane as an ALSA sequencer client of its own, so that any program
// (the librarian, a sequencer, another tool) can connect to it as to the instrument:
// the port "NAME IN" is the synthesizer's MIDI IN (others write to it), "NAME OUT" its
// MIDI OUT (others read from it). Every byte that arrives at IN goes to the simulated
// brisane over in-process ports, and every byte it answers leaves OUT through an
// AlsaEventWriter, in the pieces the simulator hands over (so a reply it splits
// arrives as several events).
class SimulatedBrisaneAlsaPorts : private MidiPortBackend::Receiver
{
public:
    static constexpr const char* defaultName = "brisane (simulated)";
    static constexpr int inputPoolCells = 2000; // room for a whole burst of requests
    static constexpr int maxNameLength = 56;    // the client's and ports' names stay within ALSA's 64 bytes

    SimulatedBrisaneAlsaPorts();
    ~SimulatedBrisaneAlsaPorts() override;

    SimulatedBrisaneAlsaPorts (const SimulatedBrisaneAlsaPorts&) = delete;
    SimulatedBrisaneAlsaPorts& operator= (const SimulatedBrisaneAlsaPorts&) = delete;

    // Seeding, faults and reading back go to the simulator itself.
    SimulatedBrisane& getSynth() { return *synth; }

    // Opens the client named `name` with its two ports and starts answering. False with
    // the reason when there is no sequencer or it refuses the client or a port.
    bool open (const juce::String& name, juce::String& failure);
    // Stops answering and removes the client (its ports go with it). Also on destruction.
    void close();

    int getClient() const { return client; }
    int getInputPort() const { return inputPort; }
    int getOutputPort() const { return outputPort; }
    juce::String getInputPortName() const { return name + " IN"; }
    juce::String getOutputPortName() const { return name + " OUT"; }

    // Told when an answer could not leave OUT, with the reason (the simulator's thread).
    std::function<void (const juce::String&)> onSendFailure;

private:
    void bytesReceived (const juce::uint8* data, size_t size) override; // the simulator's answers
    void longMessageSent (size_t) override {}
    void readerLoop();

    VirtualMidiPortBackend ports;
    std::unique_ptr<SimulatedBrisane> synth;

    juce::String name;
    void* sequencer = nullptr; // snd_seq_t
    int client = -1, inputPort = -1, outputPort = -1;
    std::mutex writerLock;
    std::unique_ptr<AlsaEventWriter> writer;
    int wakeRead = -1, wakeWrite = -1;
    std::thread reader;
};
} // namespace v58314_midi
