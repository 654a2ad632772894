#pragma once

#include "archive/SimilarSounds.h"
#include "archive/SoundArchive.h"

#include <condition_variable>
#include <functional>
#include <juce_events/juce_events.h>
#include <mutex>

namespace v58314_ui
{
// Finds the sounds nearest to one sound on a thread of its own, through a connection of
// its own, so the window never waits: not for the first reading of every sound's
// parameters, nor for the sounds an add brought in since. Only the last request's result
// reaches the message thread; a request made while another runs waits for it (a search
// takes about a millisecond).
class ArchiveSimilarFinder : private juce::Thread, private juce::AsyncUpdater
{
public:
    struct Result
    {
        v58314_archive::SoundArchive::Sound sound;
        int distance = 0;
    };
    using Done = std::function<void (const std::vector<Result>& nearest)>;

    explicit ArchiveSimilarFinder (const juce::File& archiveFile);
    ~ArchiveSimilarFinder() override;

    // The nearest sounds to sound `id` (hidden ones left out); `done` hears them on the
    // message thread, nearest first (none when the sound is gone or the archive cannot be
    // read).
    void request (juce::int64 id, int limit, Done done);
    // Drops the request waiting and the result not yet delivered.
    void cancel();
    // True while a request waits, runs or is being delivered (tests).
    bool isBusy() const;

private:
    void run() override;
    void handleAsyncUpdate() override;

    const juce::File file;
    mutable std::mutex lock;
    std::condition_variable wake;
    // Used on the finding thread only.
    v58314_archive::SoundArchive archive;
    v58314_archive::SimilarSounds similar{ archive };
    bool stopping = false, finding = false;
    juce::int64 pendingId = 0;
    int pendingLimit = 0;
    int requested = 0, running = 0;
    Done pendingDone, doneToDeliver;
    std::vector<Result> found;
};
} // namespace v58314_ui
