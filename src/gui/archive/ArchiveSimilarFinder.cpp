#include "gui/archive/ArchiveSimilarFinder.h"

namespace v58314_ui
{
ArchiveSimilarFinder::ArchiveSimilarFinder (const juce::File& archiveFile)
    : file (archiveFile)
    , finding ("Archive similar sounds", archive, false,
               [this] (const Request& request, std::vector<Result>& nearest) { return find (request, nearest); })
{
}

bool ArchiveSimilarFinder::find (const Request& request, std::vector<Result>& nearest)
{
    // The parameters are read the first time and brought up to date before each search.
    std::vector<v58314_archive::SimilarSounds::Match> matches;
    // A sound that is gone, or an archive that cannot be read, has none.
    if ((archive.isOpen() || archive.open (file).wasOk()) && similar.update().wasOk())
        similar.findNearest (request.id, { request.limit, false }, matches);
    for (const auto& match : matches)
    {
        Result result;
        result.distance = match.distance;
        if (archive.getSound (match.id, result.sound))
            nearest.push_back (std::move (result));
    }
    return true;
}
} // namespace v58314_ui
