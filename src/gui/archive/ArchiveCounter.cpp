#include "gui/archive/ArchiveCounter.h"

namespace v58314_ui
{
ArchiveCounter::ArchiveCounter (const juce::File& archiveFile)
    : file (archiveFile)
    , counting ("Archive count", archive, true,
                [this] (const v58314_archive::SoundArchive::Condition& condition, juce::int64& matches)
                {
                    // An interrupted count is not shown.
                    return (archive.isOpen() || archive.open (file).wasOk()) &&
                           archive.count (condition, matches).wasOk();
                })
{
}

void ArchiveCounter::request (const v58314_archive::SoundArchive::Condition& condition, Done done)
{
    counting.request (condition, std::move (done));
}
} // namespace v58314_ui
