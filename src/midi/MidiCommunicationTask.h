#pragma once

#include "midi/CVTXMidi.h"
#include "midi/MidiMessageQueue.h"
#include "midi/ReplyTimeouts.h"
#include "midi/SysExCatalogue.h"

#include <initializer_list>

namespace v58314_midi
{
// One transaction partner: listens to the port layer for SysEx, queues what arrives
// and waits for the reply of the kinds its transaction accepts. The listening is done
// by a member object, so that it is unregistered before any part of the task is torn
// down (the delivery thread may be calling it until then).
class MidiCommunicationTask
{
public:
    MidiCommunicationTask (CVTXMidi& port, int channel, ReplyTimeouts timeouts = {});
    virtual ~MidiCommunicationTask();

    MidiCommunicationTask (const MidiCommunicationTask&) = delete;
    MidiCommunicationTask& operator= (const MidiCommunicationTask&) = delete;

    // What the port layer delivers: SysEx is queued, short messages are ignored.
    void sysExReceived (CVTXMidi*, const CVTXMidiMessage& message) { queue.pushBack (message); }

    // The first queued or arriving message of an accepted kind; kind 1 (None) when
    // the time-out has passed since the wait started (value 0), or at once when the
    // port can carry no reply any more (value: the result code that says why, a send
    // that failed or the synthesizer disconnected). Other messages are dropped.
    AnalyzedInformation waitForReply (std::initializer_list<int> acceptedKinds, int timeoutMs);
    // The result code of a wait that ended without a reply (kind None).
    static int noReplyResult (const AnalyzedInformation& reply);

    // Sends a message built by the generator; false when no output is open.
    bool send (const juce::MemoryBlock& message);

    int getChannel() const { return channel; }
    void setChannel (int c) { channel = c & 0x0F; }
    SysExGenerator generator() const { return SysExGenerator (channel); }
    midi::MidiMessageQueue& getQueue() { return queue; }

protected:
    struct Listener : CVTXMidiListener
    {
        explicit Listener (midi::MidiMessageQueue& q)
            : queue (q)
        {
        }
        void sysExReceived (CVTXMidi*, const CVTXMidiMessage& message) override { queue.pushBack (message); }
        void sendFailed (CVTXMidi*, size_t, const juce::String&) override;
        void portDisconnected (CVTXMidi*) override;
        midi::MidiMessageQueue& queue;
    };

    CVTXMidi& port;
    int channel;
    ReplyTimeouts timeouts;
    midi::MidiMessageQueue queue;
    Listener listener{ queue };
};

// The universal device inquiry that starts every transfer.
class DeviceInquiry : public MidiCommunicationTask
{
public:
    explicit DeviceInquiry (CVTXMidi& midiPort, ReplyTimeouts t = {})
        : MidiCommunicationTask (midiPort, 0, t)
    {
    }

    // 0 and the synthesizer's channel on a match; 3 on silence; 4 for another device;
    // 5 when the synthesizer answers with a NAK.
    int inquire (int& channelFound);
    // Whether a device inquiry reply comes from our synthesizer.
    static bool matches (const juce::MemoryBlock& reply);
};
} // namespace v58314_midi
