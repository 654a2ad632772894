#pragma once

#include "base/ListenerHolder.h"
#include "midi/ReplyTimeouts.h"

#include <atomic>
#include <juce_events/juce_events.h>

namespace midi
{
class MidiCommunicationProcess;
class MidiCommunicationThread;

class MidiCommunicationProcessObserver
{
public:
    virtual ~MidiCommunicationProcessObserver() = default;
    virtual void processChanged (MidiCommunicationProcess* process) = 0;
};

// One exchange with the synthesizer that the user started: a fixed sequence of
// transactions run on a worker thread, with a status line, a detail text and a
// progress value for the dialog that shows it.
class MidiCommunicationProcess : public ListenerHolder<MidiCommunicationProcessObserver>, public juce::AsyncUpdater
{
public:
    ~MidiCommunicationProcess() override;

    // The transfer itself, on the worker thread; returns a result code.
    virtual int run() = 0;
    virtual bool isSuccess (int resultCode) const { return resultCode == 0; }
    virtual juce::String getTitle() const = 0;
    virtual bool isCancellable() const { return false; }

    void setStatus (const juce::String& text);
    void setDetail (const juce::String& text);
    juce::String getStatus() const;
    juce::String getDetail() const;
    void setProgress (float value);
    float getProgress() const { return progress.load(); }

    // Status and detail from a result code's texts; a reason given takes the place
    // of "%1" in the detail (why a send failed).
    void reportResult (int code, const juce::String& reason = {});

    bool isCancelled() const;
    void setThread (MidiCommunicationThread* t) { thread = t; }

    // How long its transactions wait for each answer; set before the process runs.
    void setReplyTimeouts (const v58314_midi::ReplyTimeouts& t) { timeouts = t; }
    const v58314_midi::ReplyTimeouts& getReplyTimeouts() const { return timeouts; }

    void handleAsyncUpdate() override;

private:
    std::atomic<float> progress{ 0.0f };
    juce::CriticalSection lock;
    juce::String status, detail;
    std::atomic<MidiCommunicationThread*> thread{ nullptr };
    v58314_midi::ReplyTimeouts timeouts;
};

class MidiCommunicationThreadListener
{
public:
    virtual ~MidiCommunicationThreadListener() = default;
    virtual void threadFinished (MidiCommunicationThread* thread) = 0;
};

// Runs one process and tells its listeners, on the message thread, when it ended.
class MidiCommunicationThread : public juce::Thread,
                                public ListenerHolder<MidiCommunicationThreadListener>,
                                public juce::AsyncUpdater
{
public:
    explicit MidiCommunicationThread (MidiCommunicationProcess& process);
    ~MidiCommunicationThread() override;

    void run() override;
    void handleAsyncUpdate() override;

    int getResult() const { return result.load(); }
    bool hasFinished() const { return finished.load(); }
    MidiCommunicationProcess& getProcess() { return process; }

private:
    MidiCommunicationProcess& process;
    std::atomic<int> result{ 0 };
    std::atomic<bool> finished{ false };
};
} // namespace midi
