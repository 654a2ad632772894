#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Ordered list of observers (not owned). Notification walks the list in order; an
// observer may add or remove observers (itself among them) while being notified:
// one that is removed is not called again, every one still registered is called,
// and one added during the walk is called in the same walk.
template <class T>
class ListenerHolder
{
public:
    virtual ~ListenerHolder() = default;

    void addListener (T* listener) { listeners.push_back (listener); }

    void removeListener (T* listener)
    {
        auto it = std::find (listeners.begin(), listeners.end(), listener);
        if (it == listeners.end())
            return;
        const auto removed = (std::ptrdiff_t) (it - listeners.begin());
        listeners.erase (it);
        // A walk in progress at or past the removed entry steps back one, so the entry
        // that moved into its place is not skipped.
        for (auto* walk = activeWalks; walk != nullptr; walk = walk->outer)
            if (removed <= walk->position)
                --walk->position;
    }

    int getNumListeners() const { return (int) listeners.size(); }

protected:
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        WalkScope scope (*this);
        auto& walk = scope.walk;
        for (; walk.position < (std::ptrdiff_t) listeners.size(); ++walk.position)
            callback (*listeners[(size_t) walk.position]);
    }

    std::vector<T*> listeners;

private:
    // One per notification in progress (they nest when an observer notifies again).
    struct Walk
    {
        std::ptrdiff_t position;
        Walk* outer;
    };
    struct WalkScope
    {
        explicit WalkScope (ListenerHolder& h)
            : holder (h)
            , walk{ 0, h.activeWalks }
        {
            holder.activeWalks = &walk;
        }
        ~WalkScope() { holder.activeWalks = walk.outer; }
        ListenerHolder& holder;
        Walk walk;
    };
    Walk* activeWalks = nullptr;
};
