#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

// Common shape of every status object: a singleton deleted at shutdown that holds
// its observers and tells them later, on the message thread. Changes made before the
// callback runs coalesce into one notification, so observers only see the latest value.
template <class Derived, class Observer>
class AsyncStatus : public Singleton<Derived>,
                    public ListenerHolder<Observer>,
                    public juce::AsyncUpdater,
                    public juce::DeletedAtShutdown
{
public:
    ~AsyncStatus() override { cancelPendingUpdate(); }

    void handleAsyncUpdate() override
    {
        this->callListeners ([] (Observer& o) { Derived::notify (o); });
    }
};
