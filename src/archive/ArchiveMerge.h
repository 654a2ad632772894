#pragma once

#include <juce_core/juce_core.h>

namespace v58314_archive
{
class SoundArchive;

// Brings another archive (a snapshot from another computer, say) into this one, in one
// transaction: its sounds (by identity: a sound both hold is one), their records, names
// and occurrences, its sources (by path and content), tags, the user's own data and the
// lists. The other file is only read: it is copied first (SQLite's backup, from a read-only
// connection) into a temporary file beside the archive, which is brought to this version's
// schema and completes an add it had stopped part-way; the merge reads that copy.
//
// Where both hold a sound, its favourite, hidden, rating and comment come from the side
// whose user data changed last (on a tie ours stay), and the tags are the union. A list
// is matched by name in any case: one only the other has comes in; of one both have, the
// side changed last wins whole (name, entries and the time of the change; ours keeps its
// creation time). Merging the same file again changes nothing. There is no undo: a
// snapshot taken before is the way back.
class ArchiveMerge
{
public:
    struct Report
    {
        juce::int64 newSounds = 0, knownSounds = 0; // the other's sounds new here, and those here already
        juce::int64 newOccurrences = 0, newSources = 0, knownSources = 0;
        juce::int64 newNames = 0, newTags = 0, newLists = 0;
        // Where the two differed: taken from the other archive (newer there) or kept.
        juce::int64 userDataTaken = 0, userDataKept = 0;
        juce::int64 listsTaken = 0, listsKept = 0;
    };

    enum class Failure
    {
        none,
        other,   // the other file is missing, unreadable, damaged, another program's or newer
        archive, // this archive could not be written; nothing changed
        busy     // another program was writing to this archive for longer than the busy wait
    };

    static juce::Result merge (SoundArchive& archive, const juce::File& other, Report& report, Failure& failure);
};
} // namespace v58314_archive
