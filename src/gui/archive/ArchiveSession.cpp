#include "gui/archive/ArchiveSession.h"

#include "commands/TransferCommands.h"
#include "data/LibraryData.h"

#include <algorithm>

namespace v58314_ui
{
using v58314_archive::ArchiveDatabase;

ArchiveSession::~ArchiveSession()
{
    // Each job stops at its next file and waits for the one in its transaction.
    adding.reset();
    receivedAdds.clear();
}

void ArchiveSession::setFile (const juce::File& f)
{
    archive.close();
    file = f;
    tried = false;
    openResult = juce::Result::ok();
}

const juce::Result& ArchiveSession::open()
{
    if (archive.isOpen())
        return openResult;
    if (file == juce::File())
        file = ArchiveDatabase::getDefaultFile();
    openResult = archive.open (file);
    tried = true;
    return openResult;
}

bool ArchiveSession::canMoveAside() const
{
    const auto why = archive.getOpenFailure();
    return tried && openResult.failed() &&
           (why == ArchiveDatabase::OpenFailure::damaged || why == ArchiveDatabase::OpenFailure::foreign);
}

juce::Result ArchiveSession::moveAsideAndStartNew (juce::File& movedTo)
{
    if (!canMoveAside())
        return juce::Result::fail ("The archive file is not damaged.");
    archive.close();
    if (auto r = ArchiveDatabase::moveAside (file, movedTo); r.failed())
        return r;
    open();
    sendChangeMessage();
    return openResult;
}

bool ArchiveSession::startAdding (const juce::Array<juce::File>& paths,
                                  std::function<void (const ArchiveAddJob::Report&)> finished)
{
    if (adding != nullptr || open().failed())
        return false;
    adding = std::make_unique<ArchiveAddJob> (file, ArchiveAddJob::addPaths (paths),
                                              [this, finished] (const ArchiveAddJob::Report& report)
                                              {
                                                  // The job is deleted after its callback has run.
                                                  auto job = std::move (adding);
                                                  sendChangeMessage();
                                                  if (finished)
                                                      finished (report);
                                                  juce::MessageManager::callAsync (
                                                      [gone = std::shared_ptr<ArchiveAddJob> (std::move (job))] {});
                                              });
    sendChangeMessage();
    return true;
}

void ArchiveSession::cancelAdding()
{
    if (adding != nullptr)
        adding->cancel();
}

void ArchiveSession::addReceivedLibrary (const v58314_data::LibraryData& library)
{
    if (open().failed())
        return;
    const auto receivedAt = juce::Time::currentTimeMillis();
    auto copy = std::make_shared<v58314_data::LibraryData> (library);
    // Jobs that ended are let go here, never from their own callback.
    receivedAdds.erase (
        std::remove_if (receivedAdds.begin(), receivedAdds.end(), [] (const auto& job) { return job->isFinished(); }),
        receivedAdds.end());
    receivedAdds.push_back (std::make_unique<ArchiveAddJob> (
        file,
        [copy, receivedAt] (v58314_archive::SoundArchive& into, const std::function<bool (int, int)>&)
        {
            ArchiveAddJob::Report report;
            v58314_archive::SoundArchive::AddResult result;
            if (auto r = v58314_archive::ArchiveImporter::addReceivedLibrary (into, *copy, receivedAt, result);
                r.failed())
                report.skipped.push_back ({ juce::File(), r.getErrorMessage() });
            else
            {
                report.filesAdded = result.alreadyPresent ? 0 : 1;
                report.filesUnchanged = result.alreadyPresent ? 1 : 0;
                report.occurrences = result.occurrences;
                report.newSounds = result.newSounds;
            }
            return report;
        },
        [this] (const ArchiveAddJob::Report&) { sendChangeMessage(); }));
}

bool ArchiveSession::waitForReceivedLibraries (int timeoutMs)
{
    bool allDone = true;
    for (auto& job : receivedAdds)
        allDone = job->waitUntilFinished (timeoutMs) && allDone;
    if (allDone)
        receivedAdds.clear();
    sendChangeMessage();
    return allDone;
}

void ArchiveSession::installReceiveHook()
{
    v58314_application::TransferCommands::libraryReceived = [] (const v58314_data::LibraryData& library)
    { getInstance()->addReceivedLibrary (library); };
}
} // namespace v58314_ui
