#pragma once

#include "archive/ArchiveDatabase.h"
#include "archive/KnownSounds.h"
#include "data/ProgramData.h"

#include <memory>

struct sqlite3;
#include <string>
#include <unordered_map>
#include <vector>

namespace v58314_archive
{
class ArchiveQuery;
class SqlStatement;

// Every sound the user owns. A sound is a program's record, stored once and known by its
// identity (the record without its name); each place it was found is an occurrence: the
// source (a file, or the synthesizer's memory as received), the slot there, the name it
// had there and when it was added. The user's own data (favourite, hidden, rating, tags,
// comment) belongs to the sound. Every change is one transaction.
class SoundArchive
{
public:
    struct Source
    {
        juce::String kind;          // "library", "program", "preset", "tonebench", "sysex", "received"
        juce::String path;          // the file's full path; "synthesizer" for a received library
        juce::String contentDigest; // of the file's bytes, or of what was received
        juce::int64 received = 0;   // ms since 1970 when received from the synthesizer, else 0
        juce::int64 added = 0;      // ms since 1970; 0: now
    };

    struct SlotProgram
    {
        int slot; // 0-based; -1 where a source has no slots (an edit-buffer dump)
        v58314_data::ProgramData program;
    };

    struct AddResult
    {
        bool alreadyPresent = false; // the same source with the same content was added before
        int occurrences = 0;
        int newSounds = 0;
    };

    struct Sound
    {
        juce::int64 id = 0;
        juce::String digest, name, mode, wave1, wave2, multi, tuning, comment, firstSource;
        bool favourite = false, hidden = false;
        int rating = 0, occurrences = 0;
        juce::int64 firstAdded = 0;
        juce::StringArray tags;
    };

    struct Occurrence
    {
        juce::String kind, path;
        juce::int64 received = 0, added = 0;
        int slot = -1;
        juce::String name;
    };

    struct Stats
    {
        juce::int64 sounds = 0, occurrences = 0, sources = 0;
    };

    struct SearchOptions
    {
        enum class Sort
        {
            name,
            dateAdded,
            type // voice mode, then multi type, then name
        };
        Sort sort = Sort::name;
        bool descending = false;
        int limit = 200;
        int offset = 0; // results skipped before the first one returned, for paging
    };

    struct NameClash
    {
        juce::String name;
        std::vector<juce::int64> soundIds;
    };

    SoundArchive();
    ~SoundArchive();

    // Opens the file and merges what an add stopped part-way had staged (see stage()).
    juce::Result open (const juce::File& file);
    void close() { database.close(); }
    bool isOpen() const { return database.isOpen(); }
    // Why the last open failed.
    ArchiveDatabase::OpenFailure getOpenFailure() const { return database.getOpenFailure(); }
    const juce::File& getFile() const { return database.getFile(); }

    // Adds a source's programs in one transaction. A source already present (same path,
    // same content digest) adds nothing.
    juce::Result add (const Source& source, const std::vector<SlotProgram>& programs, AddResult& result);

    // Adding many sources: each is stored in a transaction of its own, so a stop loses at
    // most the source being stored, but only as staged: it is not searched nor counted until
    // mergeStaged(), which writes the sounds, occurrences, names and full-text rows of all
    // staged sources in one transaction, each sound-keyed page once. The result then is the
    // same as adding each source with add() in turn. A source already present or staged adds
    // nothing. What a stopped program had staged is merged on the next open.
    juce::Result stage (const Source& source, const std::vector<SlotProgram>& programs, AddResult& result);
    juce::Result mergeStaged();
    // Occurrences this connection has staged since the last merge.
    juce::int64 getStagedOccurrences() const { return stagedOccurrences; }

    // A query made ready for this archive: its condition and the values for it. Reading it
    // takes a statement per word (how many sources have the word in their names), so a
    // query is read once and its pages and its count all use the same condition. The text
    // is fixed SQL with "?" placeholders; any connection to the same file can run it.
    struct Condition
    {
        juce::String where;
        juce::StringArray parameters;
    };
    Condition prepare (const ArchiveQuery& query);

    juce::Result search (const ArchiveQuery& query, const SearchOptions& options, std::vector<Sound>& results);
    juce::Result search (const Condition& condition, const SearchOptions& options, std::vector<Sound>& results);
    // How many sounds the query matches, without a bound.
    juce::Result count (const ArchiveQuery& query, juce::int64& matches);
    juce::Result count (const Condition& condition, juce::int64& matches);
    // Stops the statement this connection runs, from any thread: it fails as interrupted.
    void interrupt();
    // True when the last change failed to begin because another connection was writing
    // (after the busy wait); false after one that began.
    bool lastChangeWasBusy() const { return lastBusy; }
    // For traces and checks from outside (tests, benchmarks).
    ArchiveDatabase& getDatabase() { return database; }

    // False when there is no such sound.
    bool getSound (juce::int64 id, Sound& sound);
    bool getProgram (juce::int64 id, v58314_data::ProgramData& program);
    // The records of the sounds in the order given; sounds that do not exist are left out.
    std::vector<v58314_data::ProgramData> getPrograms (const std::vector<juce::int64>& ids);
    // The sounds in the order given, as a search returns them; an id twice gives the sound
    // twice, ids of no sound are left out.
    std::vector<Sound> getSounds (const std::vector<juce::int64>& ids);
    std::vector<Occurrence> getOccurrences (juce::int64 id);

    juce::Result setFavourite (juce::int64 id, bool favourite);
    juce::Result setHidden (juce::int64 id, bool hidden);
    juce::Result setRating (juce::int64 id, int rating);
    juce::Result setComment (juce::int64 id, const juce::String& comment);
    // Tags are free words, kept in lower case; blanks split them.
    juce::Result addTags (juce::int64 id, const juce::StringArray& tags);
    juce::Result removeTags (juce::int64 id, const juce::StringArray& tags);

    juce::Result getStats (Stats& stats);
    // Sounds found more than once, most occurrences first.
    juce::Result soundsWithSeveralOccurrences (int limit, std::vector<Sound>& sounds);
    // Names (any case) that different sounds have had.
    juce::Result namesWithSeveralSounds (int limit, std::vector<NameClash>& clashes);

private:
    friend class ArchiveMerge;
    // The full-text and trigram rows of many sounds at once; `stale` are those that have them.
    static bool refreshAllText (sqlite3* db, const std::vector<juce::int64>& ids,
                                const std::vector<juce::int64>& stale);
    class Writer;
    class SourceWrite;
    juce::Result setColumn (juce::int64 id, const char* sql, const juce::String& value);
    // Stamps the time of the user's change (for merging) and writes the sound's text rows anew.
    juce::Result userDataChanged (juce::int64 id);
    // The full-text rows of one sound after the user changed it, the trigram row with them.
    juce::Result refreshText (juce::int64 id);
    // Writes the full-text rows of the sounds `ids` anew; `stale` are those that have one.
    static bool refreshText (sqlite3* db, const std::vector<juce::int64>& ids, const std::vector<juce::int64>& stale);
    juce::Result fail (const juce::String& what);
    // "The archive is busy ..." when another program holds the write lock, else SQLite's text.
    juce::Result failToBegin (const juce::Result& begun);
    void readSound (SqlStatement& row, Sound& sound);

    ArchiveDatabase database;
    bool lastBusy = false;
    // Sounds and names this connection knows to be stored; filled only after a commit.
    KnownSounds knownSounds;
    // Sounds and names staged since the last merge, and the digests of those staged as new
    // (by the id their record was stored under): until merged they are found by digest.
    KnownSounds staged;
    std::unordered_map<juce::int64, juce::String> stagedDigests;
    juce::int64 stagedOccurrences = 0;
};
} // namespace v58314_archive
