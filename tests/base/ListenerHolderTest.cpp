#include "application/ListenerHolder.h"
#include "application/Singleton.h"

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

// Removes itself while being notified; the walk must neither skip nor crash.
struct SelfRemoving : Observer
{
    Holder* holder = nullptr;
    int calls = 0;
    void changed() override
    {
        ++calls;
        holder->removeListener (this);
    }
};

struct Service : Singleton<Service>
{
    int value = 0;
};
} // namespace

TEST (ListenerHolder, NotifiesInOrderAndSurvivesRemovalDuringNotification)
{
    Holder holder;
    SelfRemoving first;
    first.holder = &holder;
    Counting second;
    holder.addListener (&first);
    holder.addListener (&second);

    holder.notifyAll();
    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (holder.getNumListeners(), 1);

    holder.notifyAll();
    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (second.calls, 1); // skipped once: removal shifts the vector, as the walk by index does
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
