#pragma once

#include "archive/SoundArchive.h"

#include <functional>
#include <vector>

namespace v58314_archive
{
// The user's named, ordered lists of archive sounds ("Live 2027", "Pads for the album"),
// kept in the archive beside the sounds. A list holds sounds by their ids at positions
// 0..n-1; a sound may stand in many lists and twice in one. Deleting a list deletes no
// sound. Every change is one transaction and stamps the list's modified time. Positions
// are 0-based here; the command line and the window number them from 1.
class ArchiveLists
{
public:
    struct List
    {
        juce::int64 id = 0;
        juce::String name;
        juce::int64 created = 0, modified = 0; // ms since 1970
        int count = 0;
    };

    // A list as a whole, to write it back as it was (undo).
    struct State
    {
        juce::int64 id = 0;
        juce::String name;
        juce::int64 created = 0;
        std::vector<juce::int64> soundIds;
    };

    static constexpr int maximumNameLength = 100;

    explicit ArchiveLists (SoundArchive& archive);

    // A new empty list; names are unique in any case and trimmed, and an empty one is refused.
    juce::Result create (const juce::String& name, juce::int64& id);
    juce::Result rename (juce::int64 id, const juce::String& newName);
    // The list and its entries; the sounds stay.
    juce::Result remove (juce::int64 id);

    // The sounds at `position` (0..count; -1: the end), in the order given.
    juce::Result addSounds (juce::int64 id, const std::vector<juce::int64>& soundIds, int position = -1);
    // The entries at those positions; the others close up.
    juce::Result removeEntries (juce::int64 id, const std::vector<int>& positions);
    // order[i] = the position whose entry moves to position i (every position once).
    juce::Result reorder (juce::int64 id, const std::vector<int>& order);
    // The entry at `from` moves to `to`, the ones between shift by one.
    juce::Result move (juce::int64 id, int from, int to);

    // Every list, by name.
    juce::Result getLists (std::vector<List>& lists);
    bool getList (juce::int64 id, List& list);
    // The list of that name (any case).
    bool findList (const juce::String& name, List& list);
    // The lists a sound stands in, by name.
    juce::Result listsContaining (juce::int64 soundId, std::vector<List>& lists);

    // The list's sounds in order, as the results table shows them.
    juce::Result getSounds (juce::int64 id, std::vector<SoundArchive::Sound>& sounds);
    juce::Result getSoundIds (juce::int64 id, std::vector<juce::int64>& soundIds);

    juce::Result getState (juce::int64 id, State& state);
    // Writes the list back as the state has it (under its id, name and entries), creating
    // it when it is gone; fails when another list has taken its name meanwhile.
    juce::Result restore (const State& state);

private:
    class Change;
    juce::Result checkName (const juce::String& name, juce::int64 exceptId, juce::String& trimmed);
    // One change of a list's entries: in one transaction, the list stamped, its sounds read
    // in order, edited (a failure changes nothing) and written back.
    juce::Result changeEntries (juce::int64 id, const std::function<juce::Result (std::vector<juce::int64>&)>& edit);
    juce::Result writeEntries (juce::int64 id, const std::vector<juce::int64>& soundIds);
    juce::Result readIds (juce::int64 id, std::vector<juce::int64>& soundIds);
    juce::Result stamp (juce::int64 id);
    juce::Result noSuchList (juce::int64 id) const;
    juce::Result fail (const juce::String& what) const;

    SoundArchive& archive;
};
} // namespace v58314_archive
