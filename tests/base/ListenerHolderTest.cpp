#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <gtest/gtest.h>

namespace
{
struct Observer
{
    virtual ~Observer() = default;
    virtual void changed() = 0;
};

struct Holder : ListenerHolder<Observer>
{
    void notifyAll()
    {
        callListeners ([] (Observer& o) { o.changed(); });
    }
};

struct Counting : Observer
{
    int calls = 0;
    void changed() override { ++calls; }
};

// Removes itself, or another observer, while being notified.
struct Removing : Observer
{
    Holder* holder = nullptr;
    Observer* target = nullptr; // null: itself
    int calls = 0;
    void changed() override
    {
        ++calls;
        holder->removeListener (target != nullptr ? target : this);
    }
};

// Notifies again from inside a notification, once.
struct Renotifying : Observer
{
    Holder* holder = nullptr;
    int calls = 0;
    void changed() override
    {
        if (++calls == 1)
            holder->notifyAll();
    }
};

struct Service : Singleton<Service>
{
    int value = 0;
};
} // namespace

TEST (ListenerHolder, RemovalDuringNotificationNeverSkipsAnObserverStillRegistered)
{
    // Removes itself first, in the middle and last: every other observer is called once.
    for (size_t at = 0; at < 3; ++at)
    {
        Holder holder;
        Counting others[2];
        Removing remover;
        remover.holder = &holder;
        std::vector<Observer*> order{ &others[0], &others[1] };
        order.insert (order.begin() + (std::ptrdiff_t) at, &remover);
        for (auto* o : order)
            holder.addListener (o);

        holder.notifyAll();
        EXPECT_EQ (remover.calls, 1) << "at " << at;
        EXPECT_EQ (others[0].calls, 1) << "at " << at;
        EXPECT_EQ (others[1].calls, 1) << "at " << at;
        holder.notifyAll();
        EXPECT_EQ (remover.calls, 1) << "a removed observer is not called again";
        EXPECT_EQ (others[0].calls + others[1].calls, 4) << "at " << at;
    }
}

TEST (ListenerHolder, AnObserverRemovedByAnotherIsNotCalledAndNestedWalksStayRight)
{
    Holder holder;
    Counting before, victim, after;
    Removing remover;
    remover.holder = &holder;
    remover.target = &before; // already called by both walks when it goes
    Renotifying nested;
    nested.holder = &holder;
    holder.addListener (&before);
    holder.addListener (&nested);
    holder.addListener (&remover);
    holder.addListener (&victim);
    holder.addListener (&after);

    // The nested walk (from `nested`) reaches `remover`, which removes `before`: both
    // walks step back, and the outer one goes on with `remover` and reaches everyone.
    holder.notifyAll();
    EXPECT_EQ (before.calls, 2);
    EXPECT_EQ (nested.calls, 2);
    EXPECT_EQ (remover.calls, 2);
    EXPECT_EQ (victim.calls, 2);
    EXPECT_EQ (after.calls, 2);

    // Removing an observer that comes later in the walk keeps it from being called.
    Holder second;
    Counting later;
    Removing early;
    early.holder = &second;
    early.target = &later;
    second.addListener (&early);
    second.addListener (&later);
    second.notifyAll();
    EXPECT_EQ (later.calls, 0);
    EXPECT_EQ (second.getNumListeners(), 1);
}

TEST (ListenerHolder, RemoveErasesOnlyTheFirstEqualEntry)
{
    Holder holder;
    Counting a;
    holder.addListener (&a);
    holder.addListener (&a);
    holder.removeListener (&a);
    holder.notifyAll();
    EXPECT_EQ (a.calls, 1);
    holder.removeListener (&a);
    holder.removeListener (&a); // absent: no effect
    EXPECT_EQ (holder.getNumListeners(), 0);
}

TEST (Singleton, CreatesOnceAndAfreshAfterDeletion)
{
    EXPECT_EQ (Service::getInstanceWithoutCreating(), nullptr);
    auto* s = Service::getInstance();
    s->value = 7;
    EXPECT_EQ (Service::getInstance(), s);
    delete s;
    EXPECT_EQ (Service::getInstanceWithoutCreating(), nullptr);
    EXPECT_EQ (Service::getInstance()->value, 0);
    delete Service::getInstance();
}
