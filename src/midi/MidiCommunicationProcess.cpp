#include "midi/MidiCommunicationProcess.h"

#include "midi/MidiCommunicationResult.h"

#include <cstdio>

namespace midi
{
MidiCommunicationProcess::~MidiCommunicationProcess() { cancelPendingUpdate(); }

void MidiCommunicationProcess::setStatus (const juce::String& text)
{
    {
        const juce::ScopedLock l (lock);
        status = text;
    }
    triggerAsyncUpdate();
}

void MidiCommunicationProcess::setDetail (const juce::String& text)
{
    {
        const juce::ScopedLock l (lock);
        detail = text;
    }
    triggerAsyncUpdate();
}

juce::String MidiCommunicationProcess::getStatus() const
{
    const juce::ScopedLock l (lock);
    return status;
}

juce::String MidiCommunicationProcess::getDetail() const
{
    const juce::ScopedLock l (lock);
    return detail;
}

void MidiCommunicationProcess::setProgress (float value)
{
    progress = value;
    triggerAsyncUpdate();
}

void MidiCommunicationProcess::reportResult (int code, const juce::String& reason)
{
    setStatus (getResultStatusText (code));
    setDetail (getResultDetailText (code).replace ("%1", reason));
}

bool MidiCommunicationProcess::isCancelled() const
{
    auto* t = thread.load();
    return t != nullptr && t->threadShouldExit();
}

void MidiCommunicationProcess::handleAsyncUpdate()
{
    callListeners ([this] (MidiCommunicationProcessObserver& o) { o.processChanged (this); });
}

MidiCommunicationThread::MidiCommunicationThread (MidiCommunicationProcess& p)
    : juce::Thread ("MidiCommunicationThread")
    , process (p)
{
}

MidiCommunicationThread::~MidiCommunicationThread()
{
    cancelPendingUpdate();
    if (isThreadRunning() && !stopThread (2000))
        std::printf ("cannot stop MIDI communication thread.\n");
    process.setThread (nullptr);
}

void MidiCommunicationThread::run()
{
    process.setThread (this);
    result = process.run();
    finished = true;
    triggerAsyncUpdate();
}

void MidiCommunicationThread::handleAsyncUpdate()
{
    callListeners ([this] (MidiCommunicationThreadListener& l) { l.threadFinished (this); });
}
} // namespace midi
