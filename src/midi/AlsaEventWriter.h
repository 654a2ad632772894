#pragma once

#include <atomic>
#include <juce_core/juce_core.h>
#include <vector>

// Sends MIDI bytes from a port of one of our sequencer clients to the ports subscribed
// to it, so that a SysEx message of any size arrives whole:
// - it leaves as a run of SysEx events of at most `eventBytes` bytes, cut by the
//   sequencer's own MIDI encoder (one large event is refused above the receiving
//   client's pool size, about 5.5 KB for an ordinary client, and a kernel port's raw
//   MIDI buffer keeps only its first 4 KB of it);
// - before each event it waits for room: an ordinary client must have the cells for
//   the event free in its input pool (an event that finds the pool full is refused,
//   and the receiver then throws away everything it had queued), and a kernel port (a
//   MIDI interface's driver) is given bytes no faster than a MIDI cable carries them,
//   after a first burst that its buffer holds;
// - a receiver that makes no room for `stallLimitMs` fails the send, with the reason.
class AlsaEventWriter
{
public:
    static constexpr int eventBytes = 256;
    static constexpr double wireBytesPerSecond = 3125.0; // 31,250 baud, ten bits a byte
    static constexpr double kernelBurstBytes = 2048.0;   // half a raw MIDI port's 4 KB buffer
    static inline int stallLimitMs = 3000;

    // `sequencer` is an open snd_seq_t (kept out of this header), `port` one of its ports.
    AlsaEventWriter (void* sequencer, int port);
    ~AlsaEventWriter();

    AlsaEventWriter (const AlsaEventWriter&) = delete;
    AlsaEventWriter& operator= (const AlsaEventWriter&) = delete;

    // Sends MIDI bytes: whole messages, or a SysEx message in pieces over several calls
    // (each piece leaves as its own events, as it was given). True when every event left,
    // otherwise false with the reason in `failure`.
    bool write (const juce::uint8* data, size_t size, juce::String& failure);

    // Any thread: the write under way ends at its next event, and every later one
    // fails at once (the port is being closed).
    void stop() { stopped = true; }

    // Any thread: the port's far side has answered, so what was sent before its answer
    // has been taken in and a kernel port's buffer is empty again. The next write starts
    // with a full burst, instead of waiting as if everything were still on the cable (a
    // request and its reply would otherwise run at cable speed over a fast USB port).
    void peerAnswered() { answeredAt = juce::Time::getMillisecondCounterHiRes(); }

    // The data sizes of the events that `write` makes of these bytes, given from a
    // message's start (empty when they are not MIDI). Needs no sequencer.
    static std::vector<int> eventSizes (const juce::uint8* data, size_t size);
    // The cells of an ordinary client's input pool that an event of this data size
    // takes: one for the event and one for every 28 bytes of its data.
    static int cellsFor (int dataBytes);

private:
    struct Receiver
    {
        int client = 0;
        bool kernel = false;
    };
    std::vector<Receiver> findReceivers();
    bool waitForRoom (const std::vector<Receiver>& receivers, int eventSize, juce::String& failure);
    bool outputEvent (void* event, juce::String& failure);
    bool sendEvent (const std::vector<Receiver>& receivers, void* event, juce::String& failure);

    void* sequencer;
    int port;
    void* encoder = nullptr; // snd_midi_event_t
    int sequencerFd = -1;
    bool inSysEx = false;                 // the last call ended inside a SysEx message
    double wireCredit = kernelBurstBytes; // bytes a kernel port may take now
    double creditTime = 0.0;              // when the credit was last brought up to date
    std::atomic<bool> stopped{ false };
    std::atomic<double> answeredAt{ 0.0 }; // when the far side last answered
    double lastWriteEnd = 0.0;             // when the last write had handed over its last event
};
