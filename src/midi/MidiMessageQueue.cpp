#include "midi/MidiMessageQueue.h"

#include <juce_core/juce_core.h>

namespace midi
{
void MidiMessageQueue::pushBack (const CVTXMidiMessage& message)
{
    {
        std::lock_guard<std::mutex> l (lock);
        messages.push_back (message);
    }
    arrived.notify_all();
}

bool MidiMessageQueue::popFront (CVTXMidiMessage& message)
{
    std::lock_guard<std::mutex> l (lock);
    if (messages.empty())
        return false;
    message = std::move (messages.front());
    messages.pop_front();
    return true;
}

size_t MidiMessageQueue::size() const
{
    std::lock_guard<std::mutex> l (lock);
    return messages.size();
}

bool MidiMessageQueue::waitForMessage (double deadlineMs)
{
    std::unique_lock<std::mutex> l (lock);
    for (;;)
    {
        if (!messages.empty())
            return true;
        if (endResult != 0)
            return false;
        const double left = deadlineMs - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0)
            return false;
        arrived.wait_for (l, std::chrono::microseconds ((long long) (left * 1000.0) + 1));
    }
}
void MidiMessageQueue::end (int resultCode)
{
    {
        std::lock_guard<std::mutex> l (lock);
        if (endResult == 0)
            endResult = resultCode;
    }
    arrived.notify_all();
}

int MidiMessageQueue::getEndResult() const
{
    std::lock_guard<std::mutex> l (lock);
    return endResult;
}
} // namespace midi
