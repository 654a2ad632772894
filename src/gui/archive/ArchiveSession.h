#pragma once

#include "archive/SoundArchive.h"
#include "base/Singleton.h"
#include "gui/archive/ArchiveAddJob.h"

#include <juce_events/juce_events.h>
#include <memory>
#include <vector>

namespace v58314_data
{
class LibraryData;
}

namespace v58314_ui
{
// The window's side of the sound archive: the open database on the message thread, the
// adds running behind it, and the libraries received from the synthesizer, each added as
// it arrives. The archive opens when it is first needed; when it cannot be opened the
// program goes on without it, and a damaged file can be moved aside for a new archive.
// Listeners hear when the archive's content changed.
class ArchiveSession : public Singleton<ArchiveSession>, public juce::ChangeBroadcaster, public juce::DeletedAtShutdown
{
public:
    ~ArchiveSession() override;

    // The file used from now on (tests); closes the one open. The default is the user's.
    void setFile (const juce::File& file);
    const juce::File& getFile() const { return file; }

    // Opens the archive unless it is open; the result of the last try.
    const juce::Result& open();
    bool isOpen() const { return archive.isOpen(); }
    const juce::Result& getOpenResult() const { return openResult; }
    // True when the last open failed on a damaged file or another program's database.
    bool canMoveAside() const;
    // Moves the file aside and opens a new archive; `movedTo` names the old file.
    juce::Result moveAsideAndStartNew (juce::File& movedTo);

    // For searches and the user's edits on the message thread; open() first.
    v58314_archive::SoundArchive& getArchive() { return archive; }

    // Adds files and folders behind the window; false while another add runs.
    bool startAdding (const juce::Array<juce::File>& paths,
                      std::function<void (const ArchiveAddJob::Report&)> finished);
    ArchiveAddJob* getRunningAdd() const { return adding.get(); }
    void cancelAdding();

    // A library received from the synthesizer goes into the archive behind the window.
    void addReceivedLibrary (const v58314_data::LibraryData& library);
    // Waits until the received libraries handed over are in (tests); false when one is
    // still being added after the time given.
    bool waitForReceivedLibraries (int timeoutMs);

    // Makes every library the transfer commands receive go into the archive.
    static void installReceiveHook();

    // Tells the listeners that the archive changed (after the user's edits).
    void announceChange() { sendChangeMessage(); }

private:
    juce::File file;
    v58314_archive::SoundArchive archive;
    juce::Result openResult = juce::Result::ok();
    bool tried = false;
    std::unique_ptr<ArchiveAddJob> adding;
    std::vector<std::unique_ptr<ArchiveAddJob>> receivedAdds;
};
} // namespace v58314_ui
