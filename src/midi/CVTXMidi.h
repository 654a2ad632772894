#pragma once

#include "midi/CVTXMidiListener.h"
#include "midi/MidiInputAssembler.h"
#include "midi/MidiPortBackend.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The one MIDI input and output port of the application. Received bytes are
// assembled into whole messages (SysEx across any number of buffers) on the layer's
// own delivery thread and handed to the listeners there, under the listener lock.
class CVTXMidi : private MidiPortBackend::Receiver, private MidiInputAssembler::Output
{
public:
    static constexpr int inputBufferSize = 2048;

    explicit CVTXMidi (MidiPortBackend& backend);
    ~CVTXMidi() override;

    // Starts and stops the delivery thread.
    bool Create (const juce::String& name = {});
    bool Destroy();

    bool MidiInOpen (int deviceIndex);
    bool MidiInOpen (const juce::String& deviceName);
    void MidiInClose();
    bool MidiOutOpen (int deviceIndex);
    bool MidiOutOpen (const juce::String& deviceName);
    void MidiOutClose();

    // Sends; SysEx leaves as a long message and the call does not wait for it.
    bool Out (const CVTXMidiMessage& message);
    bool SendShort (juce::uint8 status, juce::uint8 data1, juce::uint8 data2);

    void addListener (CVTXMidiListener* listener);
    void removeListener (CVTXMidiListener* listener);

    juce::String getInputDeviceName (int index);
    juce::String getOutputDeviceName (int index);
    int getNumInputDevices() { return backend.getInputNames().size(); }
    int getNumOutputDevices() { return backend.getOutputNames().size(); }

    int getInputDeviceIndex() const { return inputIndex.load(); }
    int getOutputDeviceIndex() const { return outputIndex.load(); }
    bool isReceivingSysEx() const;

    MidiPortBackend& getBackend() { return backend; }

    // Any thread: the device of the open ports went away. The listeners are told on the
    // delivery thread; until a port opens again the layer counts as disconnected.
    void portDisconnected();
    bool isDisconnected() const { return disconnected.load(); }
    // Why the last long message that failed did not leave (empty when none has failed
    // since the output opened).
    juce::String getLastSendFailure() const;

    // Parses one input buffer as the delivery thread does (tests drive it directly).
    void parseInput (const juce::uint8* data, size_t size);

private:
    void bytesReceived (const juce::uint8* data, size_t size) override;
    void longMessageSent (size_t size) override;
    void longMessageFailed (size_t size, const juce::String& reason) override;

    struct Event
    {
        enum class Kind
        {
            received,
            sent,
            sendFailed,
            disconnected
        };
        Kind kind = Kind::received;
        std::vector<juce::uint8> bytes;
        size_t sentSize = 0;
        juce::String reason;
    };
    void post (Event event);
    void deliveryLoop();
    void shortMessage (const CVTXMidiMessage& message) override;
    void sysExMessage (const CVTXMidiMessage& message, const juce::uint8* raw, size_t rawLength) override;
    void sysExContinues (const juce::uint8* data, size_t size) override;
    void receivingSysExChanged (bool value) override;

    MidiPortBackend& backend;
    std::vector<CVTXMidiListener*> listeners;
    MidiInputAssembler assembler;
    std::atomic<int> inputIndex{ -1 }, outputIndex{ -1 };
    juce::CriticalSection listenerLock;
    mutable std::mutex stateLock;
    bool receivingSysEx = false;
    juce::String lastSendFailure;
    std::atomic<bool> closing{ false };
    std::atomic<bool> disconnected{ false };

    std::mutex queueLock;
    std::condition_variable queueSignal;
    std::deque<Event> queue;
    bool running = false;
    std::unique_ptr<std::thread> deliveryThread;
};
