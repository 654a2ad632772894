#pragma once

#include <algorithm>
#include <vector>

// Ordered list of observers (not owned). Notification walks by index and re-reads
// the size on every step, so an observer may remove itself while being notified.
template <class T>
class ListenerHolder
{
public:
    virtual ~ListenerHolder() = default;

    void addListener (T* listener) { listeners.push_back (listener); }

    void removeListener (T* listener)
    {
        auto it = std::find (listeners.begin(), listeners.end(), listener);
        if (it != listeners.end())
            listeners.erase (it);
    }

    int getNumListeners() const { return (int) listeners.size(); }

protected:
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        for (size_t i = 0; i < listeners.size(); ++i)
            callback (*listeners[i]);
    }

    std::vector<T*> listeners;
};
