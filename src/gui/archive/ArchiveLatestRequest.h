#pragma once

#include "archive/SoundArchive.h"

#include <condition_variable>
#include <functional>
#include <juce_events/juce_events.h>
#include <mutex>

namespace v58314_ui
{
// Work on the archive for the window, on a thread of its own through a connection of its
// own, so the window never waits for it: the last request wins. A request made while
// another runs waits for it (or, when the work is interruptible, stops it); only the last
// request's result reaches the message thread. `work` runs on the thread; it opens
// `archive` when it needs it (the thread closes it when it ends) and gives false when
// there is nothing to show (an interrupted or failed piece of work).
template <class Request, class Result>
class ArchiveLatestRequest : private juce::Thread, private juce::AsyncUpdater
{
public:
    using Done = std::function<void (const Result&)>;
    using Work = std::function<bool (const Request&, Result&)>;

    ArchiveLatestRequest (const juce::String& name, v58314_archive::SoundArchive& threadArchive, bool interruptible,
                          Work work)
        : juce::Thread (name)
        , archive (threadArchive)
        , interrupts (interruptible)
        , doWork (std::move (work))
    {
        startThread();
    }

    // Stops the work running (when interruptible) and waits for the thread.
    ~ArchiveLatestRequest() override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            stopping = true;
            interruptRunning();
        }
        wake.notify_all();
        stopThread (5000);
        cancelPendingUpdate();
    }

    void request (const Request& r, Done done)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            pending = r;
            pendingDone = std::move (done);
            ++requested;
            interruptRunning();
        }
        wake.notify_all();
    }

    // Drops the request waiting and a result not yet delivered.
    void cancel()
    {
        const std::lock_guard<std::mutex> guard (lock);
        pendingDone = nullptr;
        doneToDeliver = nullptr;
        ++requested;
        interruptRunning();
    }

    // True while a request waits, runs or is being delivered (tests).
    bool isBusy() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return pendingDone != nullptr || working || doneToDeliver != nullptr;
    }

private:
    void interruptRunning()
    {
        if (interrupts && working)
            archive.interrupt();
    }

    void run() override
    {
        std::unique_lock<std::mutex> guard (lock);
        while (!stopping)
        {
            wake.wait (guard, [this] { return stopping || pendingDone != nullptr; });
            if (stopping)
                break;
            const auto r = pending;
            auto done = std::move (pendingDone);
            pendingDone = nullptr;
            const int running = requested;
            working = true;
            guard.unlock();

            Result result{};
            const bool worked = doWork (r, result);

            guard.lock();
            working = false;
            // A result a newer request replaced is not shown.
            if (worked && running == requested && !stopping)
            {
                delivering = std::move (result);
                doneToDeliver = std::move (done);
                delivered = running;
                triggerAsyncUpdate();
            }
        }
        guard.unlock();
        archive.close();
    }

    void handleAsyncUpdate() override
    {
        Done done;
        Result result{};
        {
            const std::lock_guard<std::mutex> guard (lock);
            // Still the last request's result?
            if (delivered != requested || doneToDeliver == nullptr)
                return;
            done = std::move (doneToDeliver);
            doneToDeliver = nullptr;
            result = std::move (delivering);
        }
        if (done)
            done (result);
    }

    v58314_archive::SoundArchive& archive; // used on the thread only (and interrupted from others)
    const bool interrupts;
    const Work doWork;
    mutable std::mutex lock;
    std::condition_variable wake;
    bool stopping = false, working = false;
    int requested = 0, delivered = -1;
    Request pending{};
    Done pendingDone, doneToDeliver;
    Result delivering{};
};
} // namespace v58314_ui
