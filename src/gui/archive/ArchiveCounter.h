#pragma once

#include "gui/archive/ArchiveLatestRequest.h"

namespace v58314_ui
{
// Counts the results of a search on a thread of its own, through a connection of its own,
// so that a count over half the archive never holds up the window's keys or its painting.
// A newer request (or cancel) stops the count running; only the last request's count
// reaches the message thread.
class ArchiveCounter
{
public:
    using Done = std::function<void (juce::int64 matches)>;

    explicit ArchiveCounter (const juce::File& archiveFile);

    // Counts what `condition` matches; `done` hears the count on the message thread.
    void request (const v58314_archive::SoundArchive::Condition& condition, Done done);
    // Drops the request waiting and stops the one running.
    void cancel() { counting.cancel(); }
    // True while a request waits or runs (tests).
    bool isBusy() const { return counting.isBusy(); }

private:
    const juce::File file;
    v58314_archive::SoundArchive archive; // used on the counting thread only
    // Last: it stops its thread before the archive goes.
    ArchiveLatestRequest<v58314_archive::SoundArchive::Condition, juce::int64> counting;
};
} // namespace v58314_ui
