#pragma once

#include "midi/AlsaPortWatcher.h"
#include "midi/AlsaSequencerOutput.h"
#include "midi/MidiPortBackend.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>
#include <mutex>
#include <thread>

// The operating system's MIDI ports through JUCE (ALSA on Linux): the port lists, the
// inputs and the probe ports. The main output is a sequencer port of our own
// (`AlsaSequencerOutput`), so that a SysEx message of any size arrives whole and a
// failed send is reported as failed; messages leave it on a sender thread, so that
// sending never waits for the wire.
class JuceMidiPortBackend : public MidiPortBackend, private juce::MidiInputCallback
{
public:
    JuceMidiPortBackend();
    ~JuceMidiPortBackend() override;

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    bool openInput (int index, Receiver& receiver) override;
    void closeInput() override;
    bool openOutput (int index, Receiver& receiver) override;
    void closeOutput() override;
    bool send (const juce::uint8* data, size_t size) override;
    std::unique_ptr<ProbePort> openProbeInput (int index, Receiver& receiver) override;
    std::unique_ptr<ProbePort> openProbeOutput (int index) override;
    // Through the sequencer's announcements; false without a sequencer.
    bool watchPorts (PortChangeListener* listener) override;

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;
    void senderLoop();

    // The framework's device lists and ports are used from the message thread, the
    // transfers' runner and the port watcher's thread (which reads the lists when a
    // port goes); its sequencer client is made on first use, by whichever comes first.
    std::recursive_mutex deviceLock;
    std::unique_ptr<juce::MidiInput> input;
    std::atomic<Receiver*> inputReceiver{ nullptr };
    std::mutex outputLock; // the open output, used by the sender thread
    std::unique_ptr<AlsaSequencerOutput> output;
    std::mutex stopLock; // the open output for stopping it, without waiting for its send
    AlsaSequencerOutput* stoppable = nullptr;
    Receiver* outputReceiver = nullptr;
    std::atomic<bool> outputOpen{ false };
    std::mutex queueLock; // what waits to be sent; never held while sending
    std::condition_variable signal;
    std::deque<std::vector<juce::uint8>> outgoing;
    bool stopping = false;
    std::thread sender;
    AlsaPortWatcher portWatcher;
};
