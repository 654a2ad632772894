#pragma once

#include "archive/SimilarSounds.h"
#include "gui/archive/ArchiveLatestRequest.h"

#include <vector>

namespace v58314_ui
{
// Finds the sounds nearest to one sound on a thread of its own, through a connection of
// its own, so the window never waits: not for the first reading of every sound's
// parameters, nor for the sounds an add brought in since. Only the last request's result
// reaches the message thread; a request made while another runs waits for it (a search
// takes about a millisecond).
class ArchiveSimilarFinder
{
public:
    struct Result
    {
        v58314_archive::SoundArchive::Sound sound;
        int distance = 0;
    };
    using Done = std::function<void (const std::vector<Result>& nearest)>;

    explicit ArchiveSimilarFinder (const juce::File& archiveFile);

    // The nearest sounds to sound `id` (hidden ones left out); `done` hears them on the
    // message thread, nearest first (none when the sound is gone or the archive cannot be
    // read).
    void request (juce::int64 id, int limit, Done done) { finding.request ({ id, limit }, std::move (done)); }
    // Drops the request waiting and the result not yet delivered.
    void cancel() { finding.cancel(); }
    // True while a request waits, runs or is being delivered (tests).
    bool isBusy() const { return finding.isBusy(); }

private:
    struct Request
    {
        juce::int64 id = 0;
        int limit = 0;
    };
    bool find (const Request& request, std::vector<Result>& nearest);

    const juce::File file;
    // Used on the finding thread only.
    v58314_archive::SoundArchive archive;
    v58314_archive::SimilarSounds similar{ archive };
    // Last: it stops its thread before the archive and the parameters go.
    ArchiveLatestRequest<Request, std::vector<Result>> finding;
};
} // namespace v58314_ui
