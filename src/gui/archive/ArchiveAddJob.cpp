#include "gui/archive/ArchiveAddJob.h"

#include "commands/SysExArchiveReader.h"

namespace v58314_ui
{
ArchiveAddJob::ArchiveAddJob (const juce::File& archiveFile, Work w, std::function<void (const Report&)> whenFinished)
    : juce::Thread ("Archive add")
    , file (archiveFile)
    , work (std::move (w))
    , onFinished (std::move (whenFinished))
{
    startThread();
}

ArchiveAddJob::~ArchiveAddJob()
{
    cancelled = true;
    // One file's transaction at most; the busy wait of SQLite is bounded too.
    stopThread (10000);
    cancelPendingUpdate();
}

ArchiveAddJob::Work ArchiveAddJob::addPaths (const juce::Array<juce::File>& paths)
{
    return [paths] (v58314_archive::SoundArchive& archive, const std::function<bool (int, int)>& progress)
    {
        v58314_archive::ArchiveImporter importer (archive);
        v58314_application::SysExArchiveReader::registerWith (importer);
        return importer.add (paths, progress);
    };
}

void ArchiveAddJob::run()
{
    v58314_archive::SoundArchive archive;
    if (auto r = archive.open (file); r.failed())
    {
        report.skipped.push_back ({ file, r.getErrorMessage() });
    }
    else
    {
        report = work (archive,
                       [this] (int filesDone, int filesInAll)
                       {
                           done = filesDone;
                           total = filesInAll;
                           return !cancelled.load() && !threadShouldExit();
                       });
    }
    finished = true;
    triggerAsyncUpdate();
}

void ArchiveAddJob::handleAsyncUpdate()
{
    if (onFinished)
        onFinished (report);
}
} // namespace v58314_ui
