#pragma once

#include "midi/CVTXMidiMessage.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace midi
{
// Received messages handed from the delivery thread to a worker. A worker waiting
// for a message sleeps on a condition variable until one arrives or its deadline
// passes, instead of spinning.
class MidiMessageQueue
{
public:
    void pushBack (const CVTXMidiMessage& message);
    // The oldest message; false when empty.
    bool popFront (CVTXMidiMessage& message);
    size_t size() const;

    // Waits until a message is queued, the queue has ended or the deadline (a
    // juce::Time::getMillisecondCounterHiRes value) has passed; true when one is queued.
    bool waitForMessage (double deadlineMs);

    // Any thread: no reply can come any more (the port failed), with the result code
    // that says why; a wait under way ends now and every later one at once. The
    // first code is kept.
    void end (int resultCode);
    // 0 while the queue has not ended.
    int getEndResult() const;

private:
    mutable std::mutex lock;
    std::condition_variable arrived;
    std::deque<CVTXMidiMessage> messages;
    int endResult = 0;
};
} // namespace midi
