#include "gui/archive/ArchiveSimilarFinder.h"

namespace v58314_ui
{
ArchiveSimilarFinder::ArchiveSimilarFinder (const juce::File& archiveFile)
    : juce::Thread ("Archive similar sounds")
    , file (archiveFile)
{
    startThread();
}

ArchiveSimilarFinder::~ArchiveSimilarFinder()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }
    wake.notify_all();
    stopThread (5000);
    cancelPendingUpdate();
}

void ArchiveSimilarFinder::request (juce::int64 id, int limit, Done done)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        pendingId = id;
        pendingLimit = limit;
        pendingDone = std::move (done);
        ++requested;
    }
    wake.notify_all();
}

void ArchiveSimilarFinder::cancel()
{
    const std::lock_guard<std::mutex> guard (lock);
    pendingDone = nullptr;
    doneToDeliver = nullptr;
    ++requested;
}

bool ArchiveSimilarFinder::isBusy() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return pendingDone != nullptr || finding || doneToDeliver != nullptr;
}

void ArchiveSimilarFinder::run()
{
    std::unique_lock<std::mutex> guard (lock);
    while (!stopping)
    {
        wake.wait (guard, [this] { return stopping || pendingDone != nullptr; });
        if (stopping)
            break;
        const auto id = pendingId;
        const auto limit = pendingLimit;
        auto done = std::move (pendingDone);
        pendingDone = nullptr;
        running = requested;
        finding = true;
        guard.unlock();

        // The parameters are read the first time and brought up to date before each search.
        std::vector<Result> nearest;
        std::vector<v58314_archive::SimilarSounds::Match> matches;
        // A sound that is gone, or an archive that cannot be read, has none.
        if ((archive.isOpen() || archive.open (file).wasOk()) && similar.update().wasOk())
            similar.findNearest (id, { limit, false }, matches);
        for (const auto& match : matches)
        {
            Result result;
            result.distance = match.distance;
            if (archive.getSound (match.id, result.sound))
                nearest.push_back (std::move (result));
        }

        guard.lock();
        finding = false;
        // A result that a newer request replaced is not shown.
        if (running == requested && !stopping)
        {
            found = std::move (nearest);
            doneToDeliver = std::move (done);
            triggerAsyncUpdate();
        }
    }
    guard.unlock();
    archive.close();
}

void ArchiveSimilarFinder::handleAsyncUpdate()
{
    Done done;
    std::vector<Result> nearest;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (doneToDeliver == nullptr || running != requested)
            return;
        done = std::move (doneToDeliver);
        doneToDeliver = nullptr;
        nearest = std::move (found);
    }
    if (done)
        done (nearest);
}
} // namespace v58314_ui
