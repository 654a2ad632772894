#pragma once

#include "base/StatusObservers.h"
#include "commands/RecoveryWriter.h"

#include <functional>
#include <juce_events/juce_events.h>

namespace v58314_application
{
// While the library has unsaved changes, hands its state to the recovery writer at most
// once a second (after the history changed); once nothing is unsaved any more (a save,
// a new or opened library) the recovery file goes. At start, a recovery file left by a
// run that ended without a clean quit is offered back. The timer runs only for a second
// after the history or the modified mark changed: an idle window wakes for nothing.
class RecoveryGuard : private juce::Timer, private juce::ChangeListener, private application::DataEditStatusListener
{
public:
    RecoveryGuard();
    ~RecoveryGuard() override;

    // One round of what the timer does every second (tests call it directly).
    void check();
    // A clean quit: nothing is left to recover.
    void discard();
    // The state was just restored from the recovery file, which now stands for it: a save
    // removes it like one this guard wrote.
    void restored() { kept = true; }
    RecoveryWriter& getWriter() { return writer; }

    // "Restore unsaved changes from <time>?": Yes opens the kept state as the library
    // with unsaved changes (belonging to its file again, when it had one); No removes it;
    // Cancel leaves it for the next start. True when it was restored. Asked through
    // askUser when set (tests): 1 Yes, 2 No, 0 Cancel.
    static bool offerRestore();
    static inline std::function<int (const juce::String& question)> askUser;

private:
    void timerCallback() override
    {
        stopTimer();
        check();
    }
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        changed = true;
        lookSoon();
    }
    void dataEditStatusChanged() override { lookSoon(); }
    void lookSoon()
    {
        if (!isTimerRunning())
            startTimer (1000);
    }

    RecoveryWriter writer;
    bool changed = false;
    bool kept = false;
};
} // namespace v58314_application
