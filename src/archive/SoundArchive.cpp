#include "archive/SoundArchive.h"

#include "archive/ArchiveQuery.h"
#include "archive/ArchiveTransaction.h"
#include "archive/SqlStatement.h"
#include "data/ParameterDescriptor.h"
#include "data/ProgramFinder.h"
#include "data/SoundIdentity.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace v58314_archive
{
namespace
{
// The columns readSound expects, over the alias "s".
const char* const soundColumns =
    "s.id, s.digest, s.name, s.mode, s.wave1, s.wave2, s.multi, s.tuning, s.comment, s.favourite, s.hidden,"
    " s.rating, s.occurrences, s.first_added,"
    " (SELECT so.path FROM occurrences o JOIN sources so ON so.id = o.source_id WHERE o.sound_id = s.id"
    " ORDER BY o.id LIMIT 1),"
    " (SELECT group_concat(tag, ' ') FROM (SELECT tag FROM tags t WHERE t.sound_id = s.id ORDER BY tag))";

// The rank of a column's value in the synthesizer's order of a value list (our own fixed
// names, so they are written into the statement), anything else last.
juce::String rankOf (const char* column, int displayKind)
{
    const auto& names = v58314_data::ProgramParameters::getValueNames (displayKind);
    juce::String rank = juce::String ("CASE ") + column;
    for (int i = 0; i < names.size(); ++i)
        rank << " WHEN '" << names[i] << "' THEN " << i;
    return rank << " ELSE " << names.size() << " END";
}

// By voice mode, then multi type, then name.
const char* typeOrder (bool descending)
{
    static const auto mode = rankOf ("s.mode", v58314_data::displayVoiceModeNames);
    static const auto multi = rankOf ("s.multi", v58314_data::displayMultiTypeNames);
    static const auto up = mode + ", " + multi + ", s.name COLLATE NOCASE, s.id";
    static const auto down = mode + " DESC, " + multi + " DESC, s.name COLLATE NOCASE DESC, s.id DESC";
    return (descending ? down : up).toRawUTF8();
}

// Sounds' rows of the full-text index (their names, tags and comment), for the sounds
// whose ids the parameter lists as a JSON array. One statement for all of them: the
// index writes what it holds at the end of every statement.
const char* const removeTextSql = "DELETE FROM sound_text WHERE rowid IN (SELECT value FROM json_each(?))";
const char* const insertTextSql =
    "INSERT INTO sound_text (rowid, names, tags, comment) SELECT s.id,"
    " (SELECT group_concat(name, ' ') FROM sound_names WHERE sound_id = s.id),"
    " coalesce((SELECT group_concat(tag, ' ') FROM tags WHERE sound_id = s.id), ''), s.comment"
    " FROM sounds s WHERE s.id IN (SELECT value FROM json_each(?))";

// The trigram row of a sound, only when it has tags or a comment: the index serves words
// inside texts written without blanks, which only the user's own texts have.
const char* const removeTrigramsSql = "DELETE FROM sound_trigrams WHERE rowid = ?";
const char* const insertTrigramsSql =
    "INSERT INTO sound_trigrams (rowid, tags, comment) SELECT s.id,"
    " coalesce((SELECT group_concat(tag, ' ') FROM tags WHERE sound_id = s.id), ''), s.comment"
    " FROM sounds s WHERE s.id = ? AND (s.comment <> '' OR EXISTS (SELECT 1 FROM tags WHERE sound_id = s.id))";

// Written into a std::string, which knows its length: appending to a juce::String looks
// for its end each time, which for the ids of a quarter of a million sounds took seconds.
juce::String jsonArray (const std::vector<juce::int64>& ids)
{
    std::string text ("[");
    text.reserve (ids.size() * 8 + 2);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string (ids[i]);
    }
    text += ']';
    return juce::String (text.data(), text.size());
}

using Transaction = ArchiveTransaction;

// Turns the database's reference checks off for a while: adding takes every id it
// stores from the same transaction, and checking each of half a million occurrences
// against its sound and source costs a tenth of the add.
class ReferenceChecksOff
{
public:
    explicit ReferenceChecksOff (ArchiveDatabase& database)
        : db (database)
    {
        database.exec ("PRAGMA foreign_keys = OFF");
    }
    ~ReferenceChecksOff() { db.exec ("PRAGMA foreign_keys = ON"); }

private:
    ArchiveDatabase& db;
};

// A page cache of 64 MB for a while, then the connection's usual one again.
class LargerCache
{
public:
    explicit LargerCache (ArchiveDatabase& database)
        : db (database)
    {
        database.exec ("PRAGMA cache_size = -64000");
    }
    ~LargerCache() { db.exec ("PRAGMA cache_size = -16000"); }

private:
    ArchiveDatabase& db;
};

juce::StringArray normalisedTags (const juce::StringArray& words)
{
    juce::StringArray tags;
    for (const auto& word : words)
        for (const auto& tag : juce::StringArray::fromTokens (word.toLowerCase(), " \t,", ""))
            if (tag.trim().isNotEmpty())
                tags.addIfNotAlreadyThere (tag.trim().substring (0, 64));
    return tags;
}
} // namespace

SoundArchive::SoundArchive() = default;
SoundArchive::~SoundArchive() = default;

juce::Result SoundArchive::open (const juce::File& file)
{
    knownSounds.clear();
    staged.clear();
    stagedDigests.clear();
    stagedOccurrences = 0;
    auto r = database.open (file);
    if (r.wasOk())
    {
        // Sources a stopped add had staged: stored whole, to be made searchable. When another
        // program is adding at this moment, it merges them itself.
        SqlStatement left (database.getHandle(), "SELECT 1 FROM staged_sources LIMIT 1");
        if (left.step())
        {
            left.reset();
            mergeStaged();
        }
    }
    return r;
}

juce::Result SoundArchive::fail (const juce::String& what)
{
    return juce::Result::fail (what + ": " + database.getLastError());
}

// The statements that put sources, sounds, occurrences and names into the archive, and
// what a transaction gathers for its end: the occurrences each sound gained and the
// sounds whose full-text rows are to be written, once each.
class SoundArchive::Writer
{
public:
    explicit Writer (sqlite3* handle)
        : db (handle)
    {
    }

    juce::int64 insertSource (const Source& source, juce::int64 added)
    {
        insertSourceRow.bind (1, source.kind).bind (2, source.path).bind (3, source.contentDigest);
        if (source.received != 0)
            insertSourceRow.bind (4, source.received);
        insertSourceRow.bind (5, added);
        if (!insertSourceRow.run())
            return 0;
        const auto sourceId = sqlite3_last_insert_rowid (db);
        // The source's own name (file name and folder) is searchable too.
        const juce::File file (juce::File::isAbsolutePath (source.path) ? source.path : juce::String());
        const auto name = file == juce::File()
                              ? source.path
                              : file.getParentDirectory().getFileName() + " " + file.getFileNameWithoutExtension();
        if (!insertSourceText.bind (1, sourceId).bind (2, name).run())
            return 0;
        return sourceId;
    }

    juce::int64 findSound (const juce::String& digest)
    {
        findSoundRow.bind (1, digest);
        const auto id = findSoundRow.step() ? findSoundRow.getInt (0) : 0;
        findSoundRow.reset();
        return id;
    }

    // The record of a sound not yet in the archive; its row id is the sound's id to be.
    juce::int64 storeRecord (const v58314_data::ProgramData& program)
    {
        if (!insertRecord.bind (1, program.getBytes(), (size_t) v58314_data::ProgramData::size).run())
            return 0;
        return sqlite3_last_insert_rowid (db);
    }

    bool readRecord (juce::int64 id, v58314_data::ProgramData& program)
    {
        selectRecord.bind (1, id);
        const bool found = selectRecord.step();
        if (found)
            program.setBytes (selectRecord.getBlob (0));
        selectRecord.reset();
        return found;
    }

    // The sound whose record was stored under `id`, first found as `name`.
    bool insertSound (juce::int64 id, const juce::String& digest, const v58314_data::ProgramData& program,
                      const juce::String& name, juce::int64 added)
    {
        const auto texts = v58314_data::ProgramFinder::listTexts (program);
        insertSoundRow.bind (1, id).bind (2, digest).bind (3, name);
        for (int i = 1; i <= 5; ++i)
            insertSoundRow.bind (3 + i, texts[i]);
        insertSoundRow.bind (9, added);
        if (!insertSoundRow.run())
            return false;
        newSounds.insert (id);
        return true;
    }

    // An occurrence a sound gains in this transaction, for its count.
    void countOccurrence (juce::int64 soundId) { ++gained[soundId]; }

    // Writes one occurrence; countOccurrence() counts it.
    bool insertOccurrence (juce::int64 soundId, juce::int64 sourceId, int slot, const juce::String& name,
                           juce::int64 added)
    {
        return insertOccurrenceRow.bind (1, soundId)
            .bind (2, sourceId)
            .bind (3, slot)
            .bind (4, name)
            .bind (5, added)
            .run();
    }

    bool insertName (juce::int64 soundId, const juce::String& name)
    {
        if (!insertNameRow.bind (1, soundId).bind (2, name).run())
            return false;
        if (sqlite3_changes (db) > 0)
            changedText.insert (soundId);
        return true;
    }

    // The names of the staged programs `first` to `last` that the staging connection did not
    // know the sound by, each kept once.
    bool copyNames (juce::int64 first, juce::int64 last)
    {
        copyNameRows.bind (1, first).bind (2, last);
        while (copyNameRows.step())
            changedText.insert (copyNameRows.getInt (0));
        const bool done = copyNameRows.getResultCode() == SQLITE_DONE;
        copyNameRows.reset();
        return done;
    }

    // The counts and the full-text rows, last.
    bool finish()
    {
        SqlStatement count (db, "UPDATE sounds SET occurrences = occurrences + ? WHERE id = ?");
        for (const auto& [soundId, more] : gained)
            if (!count.bind (1, more).bind (2, soundId).run())
                return false;
        std::vector<juce::int64> stale, changed (changedText.begin(), changedText.end());
        for (auto soundId : changedText)
            if (newSounds.count (soundId) == 0)
                stale.push_back (soundId);
        return refreshText (db, changed, stale);
    }

private:
    sqlite3* db;
    SqlStatement insertSourceRow{ db, "INSERT INTO sources (kind, path, content_digest, received, added)"
                                      " VALUES (?, ?, ?, ?, ?)" };
    SqlStatement insertSourceText{ db, "INSERT INTO source_text (rowid, name) VALUES (?, ?)" };
    SqlStatement findSoundRow{ db, "SELECT id FROM sounds WHERE digest = ?" };
    SqlStatement insertRecord{ db, "INSERT INTO records (record) VALUES (?)" };
    SqlStatement selectRecord{ db, "SELECT record FROM records WHERE sound_id = ?" };
    SqlStatement insertSoundRow{ db, "INSERT INTO sounds (id, digest, name, mode, wave1, wave2, multi, tuning,"
                                     " first_added) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)" };
    SqlStatement insertOccurrenceRow{ db, "INSERT INTO occurrences (sound_id, source_id, slot, name, added)"
                                          " VALUES (?, ?, ?, ?, ?)" };
    SqlStatement insertNameRow{ db, "INSERT OR IGNORE INTO sound_names (sound_id, name) VALUES (?, ?)" };
    // Returns the sound of each name it added; a name already there adds nothing.
    SqlStatement copyNameRows{ db, "INSERT OR IGNORE INTO sound_names (sound_id, name) SELECT sound_id, name"
                                   " FROM staged_programs WHERE id BETWEEN ? AND ? AND named = 0 RETURNING sound_id" };
    std::set<juce::int64> changedText, newSounds;
    std::unordered_map<juce::int64, int> gained;
};

// The start of adding or staging a source: the archive is open, the reference checks are
// off (everything the write refers to comes from its own transaction), the transaction has
// begun and the source is not there already (`presentSql` finds it by its path as 1 and its
// content digest as 2). Rolled back unless committed.
class SoundArchive::SourceWrite
{
public:
    SourceWrite (SoundArchive& archive, const Source& source, const char* presentSql, AddResult& result)
    {
        result = AddResult();
        if (!archive.isOpen())
        {
            start = juce::Result::fail ("The archive is not open.");
            return;
        }
        referenceChecksOff.emplace (archive.database);
        transaction.emplace (archive.database);
        if (transaction->getBegun().failed())
        {
            start = archive.failToBegin (transaction->getBegun());
            return;
        }
        archive.lastBusy = false;
        SqlStatement existing (archive.database.getHandle(), presentSql);
        existing.bind (1, source.path).bind (2, source.contentDigest);
        result.alreadyPresent = existing.step();
        toWrite = !result.alreadyPresent;
    }
    // False when the archive is closed or busy (getStart says why) or holds the source already.
    bool shouldWrite() const { return toWrite; }
    const juce::Result& getStart() const { return start; }
    juce::Result commit() { return transaction->commit(); }

private:
    juce::Result start = juce::Result::ok();
    bool toWrite = false;
    std::optional<ReferenceChecksOff> referenceChecksOff;
    std::optional<Transaction> transaction;
};

juce::Result SoundArchive::add (const Source& source, const std::vector<SlotProgram>& programs, AddResult& result)
{
    SourceWrite write (*this, source, "SELECT id FROM sources WHERE path = ? AND content_digest = ?", result);
    if (!write.shouldWrite())
        return write.getStart();
    auto* db = database.getHandle();

    const auto added = source.added != 0 ? source.added : juce::Time::currentTimeMillis();
    Writer writer (db);
    const auto sourceId = writer.insertSource (source, added);
    if (sourceId == 0)
        return fail ("The source cannot be added");

    KnownSounds metHere;
    for (const auto& entry : programs)
    {
        const auto key = KnownSounds::keyOf (entry.program);
        const auto name = entry.program.getName().trimEnd();
        auto found = metHere.find (key, name);
        if (!found.named)
            if (const auto before = knownSounds.find (key, name); before.id != 0)
                found = before;
        auto soundId = found.id;
        if (soundId == 0)
        {
            const auto digest = v58314_data::SoundIdentity::digest (entry.program);
            soundId = writer.findSound (digest);
            if (soundId == 0)
            {
                soundId = writer.storeRecord (entry.program);
                if (soundId == 0 || !writer.insertSound (soundId, digest, entry.program, name, added))
                    return fail ("A sound cannot be added");
                ++result.newSounds;
            }
        }
        writer.countOccurrence (soundId);
        if (!writer.insertOccurrence (soundId, sourceId, entry.slot, name, added))
            return fail ("An occurrence cannot be added");
        if (!found.named)
        {
            if (!writer.insertName (soundId, name))
                return fail ("A name cannot be added");
            metHere.add (key, soundId, name);
        }
        ++result.occurrences;
    }
    if (!writer.finish())
        return fail ("The search index cannot be updated");
    if (auto r = write.commit(); r.failed())
        return juce::Result::fail ("The archive cannot be written: " + r.getErrorMessage());
    knownSounds.addAll (metHere);
    return juce::Result::ok();
}

juce::Result SoundArchive::stage (const Source& source, const std::vector<SlotProgram>& programs, AddResult& result)
{
    // The record of a new sound is stored ahead of its sound, under the id it will have.
    SourceWrite write (*this, source,
                       "SELECT 1 FROM sources WHERE path = ?1 AND content_digest = ?2"
                       " UNION ALL SELECT 1 FROM staged_sources WHERE path = ?1 AND content_digest = ?2",
                       result);
    if (!write.shouldWrite())
        return write.getStart();
    auto* db = database.getHandle();

    SqlStatement insertSource (db, "INSERT INTO staged_sources (kind, path, content_digest, received, added)"
                                   " VALUES (?, ?, ?, ?, ?)");
    insertSource.bind (1, source.kind).bind (2, source.path).bind (3, source.contentDigest);
    if (source.received != 0)
        insertSource.bind (4, source.received);
    insertSource.bind (5, source.added != 0 ? source.added : juce::Time::currentTimeMillis());
    if (!insertSource.run())
        return fail ("The source cannot be added");
    const auto stagedSource = sqlite3_last_insert_rowid (db);

    Writer writer (db);
    SqlStatement insertProgram (db, "INSERT INTO staged_programs (staged_source, slot, name, sound_id, new, named)"
                                    " VALUES (?, ?, ?, ?, ?, ?)");
    // What this source adds to the connection's knowledge, taken in once it is committed.
    KnownSounds metHere;
    std::unordered_map<juce::int64, juce::String> newHere;
    for (const auto& entry : programs)
    {
        const auto key = KnownSounds::keyOf (entry.program);
        const auto name = entry.program.getName().trimEnd();
        juce::int64 soundId = 0;
        bool named = false;
        for (const auto* known : { &metHere, &staged, &knownSounds })
        {
            const auto found = known->find (key, name);
            if (soundId == 0)
                soundId = found.id;
            named = named || found.named;
        }
        bool isNew = false;
        if (soundId == 0)
        {
            const auto digest = v58314_data::SoundIdentity::digest (entry.program);
            soundId = writer.findSound (digest);
            if (soundId == 0)
            {
                soundId = writer.storeRecord (entry.program);
                if (soundId == 0)
                    return fail ("A sound cannot be added");
                newHere[soundId] = digest;
                isNew = true;
                ++result.newSounds;
            }
        }
        if (!insertProgram.bind (1, stagedSource)
                 .bind (2, entry.slot)
                 .bind (3, name)
                 .bind (4, soundId)
                 .bind (5, isNew ? 1 : 0)
                 .bind (6, named ? 1 : 0)
                 .run())
            return fail ("An occurrence cannot be added");
        if (!named)
            metHere.add (key, soundId, name);
        ++result.occurrences;
    }
    if (auto r = write.commit(); r.failed())
        return juce::Result::fail ("The archive cannot be written: " + r.getErrorMessage());
    staged.addAll (metHere);
    stagedDigests.insert (newHere.begin(), newHere.end());
    stagedOccurrences += result.occurrences;
    return juce::Result::ok();
}

juce::Result SoundArchive::mergeStaged()
{
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    // The id each staged sound has in the archive now, as the merge found it.
    std::unordered_map<juce::int64, juce::int64> resolved;
    {
        // A merge goes over the sound-keyed tables all at once: their pages stay at hand.
        const LargerCache forTheMerge (database);
        const ReferenceChecksOff referencesTakenFromThisTransaction (database);
        Transaction transaction (database);
        if (transaction.getBegun().failed())
            return failToBegin (transaction.getBegun());
        lastBusy = false;
        auto* db = database.getHandle();
        Writer writer (db);

        // The sources in the order staged; one that was added meanwhile (by another
        // program) is left out with its programs.
        struct Target
        {
            juce::int64 id, added;
        };
        std::unordered_map<juce::int64, Target> sources;
        SqlStatement existing (db, "SELECT 1 FROM sources WHERE path = ? AND content_digest = ?");
        SqlStatement stagedSources (db, "SELECT id, kind, path, content_digest, coalesce(received, 0), added"
                                        " FROM staged_sources ORDER BY id");
        while (stagedSources.step())
        {
            const Source source{ stagedSources.getText (1), stagedSources.getText (2), stagedSources.getText (3),
                                 stagedSources.getInt (4), stagedSources.getInt (5) };
            const bool present = existing.bind (1, source.path).bind (2, source.contentDigest).step();
            existing.reset();
            Target target{ 0, source.added };
            if (!present && (target.id = writer.insertSource (source, source.added)) == 0)
                return fail ("A source cannot be added");
            sources[stagedSources.getInt (0)] = target;
        }
        if (stagedSources.getResultCode() != SQLITE_DONE)
            return fail ("The staged sources cannot be read");

        // A sound staged as new becomes one under the id its record was stored with, unless
        // the same sound came into the archive meanwhile (another program added it). Its
        // record stays until the program that staged it has merged (it may stage more of
        // the sound under that id).
        // Where each source's programs lie in the staged rows, in the order staged.
        struct Range
        {
            juce::int64 staged, first, last, count;
        };
        std::vector<Range> ranges;
        bool remapped = false; // a staged sound is in the archive under another id
        bool interleaved = false;
        std::set<juce::int64> rangeStarted;
        SqlStatement soundExists (db, "SELECT 1 FROM sounds WHERE id = ?");
        SqlStatement programs (db, "SELECT staged_source, slot, name, sound_id, new, named, id"
                                   " FROM staged_programs ORDER BY id");
        while (programs.step())
        {
            const auto source = sources.find (programs.getInt (0));
            if (source == sources.end() || source->second.id == 0)
                continue;
            const auto row = programs.getInt (6);
            if (ranges.empty() || ranges.back().staged != source->first)
            {
                interleaved = interleaved || !rangeStarted.insert (source->first).second;
                ranges.push_back ({ source->first, row, row, 0 });
            }
            ranges.back().last = row;
            ++ranges.back().count;
            const auto stagedId = programs.getInt (3);
            auto soundId = stagedId;
            if (const auto known = resolved.find (stagedId); known != resolved.end())
                soundId = known->second;
            else
            {
                bool exists = programs.getInt (4) == 0 && soundExists.bind (1, stagedId).step();
                soundExists.reset();
                if (!exists)
                {
                    v58314_data::ProgramData program;
                    if (!writer.readRecord (stagedId, program))
                        return juce::Result::fail ("A staged sound has no record.");
                    // This connection knows the digests of the sounds it staged.
                    const auto ownDigest = stagedDigests.find (stagedId);
                    const auto digest = ownDigest != stagedDigests.end() ? ownDigest->second
                                                                         : v58314_data::SoundIdentity::digest (program);
                    soundId = writer.findSound (digest);
                    if (soundId == 0)
                    {
                        if (!writer.insertSound (stagedId, digest, program, programs.getText (2), source->second.added))
                            return fail ("A sound cannot be added");
                        soundId = stagedId;
                    }
                }
                resolved[stagedId] = soundId;
                remapped = remapped || soundId != stagedId;
            }
            writer.countOccurrence (soundId);
        }
        if (programs.getResultCode() != SQLITE_DONE)
            return fail ("The staged programs cannot be read");

        // The occurrences in the order staged, and the names. A source is staged in one
        // transaction, so its programs lie together: when every staged sound kept its id,
        // one statement per source copies each; otherwise they are written one by one.
        bool together = !remapped && !interleaved;
        for (const auto& range : ranges)
            together = together && range.last - range.first + 1 == range.count;
        if (together)
        {
            SqlStatement copy (db, "INSERT INTO occurrences (sound_id, source_id, slot, name, added)"
                                   " SELECT sound_id, ?, slot, name, ? FROM staged_programs"
                                   " WHERE id BETWEEN ? AND ? ORDER BY id");
            for (const auto& range : ranges)
            {
                const auto& target = sources[range.staged];
                if (!copy.bind (1, target.id).bind (2, target.added).bind (3, range.first).bind (4, range.last).run())
                    return fail ("An occurrence cannot be added");
                if (!writer.copyNames (range.first, range.last))
                    return fail ("A name cannot be added");
            }
        }
        else
        {
            SqlStatement rows (db,
                               "SELECT staged_source, slot, name, sound_id, named FROM staged_programs ORDER BY id");
            while (rows.step())
            {
                const auto source = sources.find (rows.getInt (0));
                if (source == sources.end() || source->second.id == 0)
                    continue;
                const auto soundId = resolved[rows.getInt (3)];
                const auto name = rows.getText (2);
                if (!writer.insertOccurrence (soundId, source->second.id, (int) rows.getInt (1), name,
                                              source->second.added))
                    return fail ("An occurrence cannot be added");
                if (rows.getInt (4) == 0 && !writer.insertName (soundId, name))
                    return fail ("A name cannot be added");
            }
            if (rows.getResultCode() != SQLITE_DONE)
                return fail ("The staged programs cannot be read");
        }
        if (!writer.finish())
            return fail ("The search index cannot be updated");
        if (auto r = database.exec ("DELETE FROM staged_programs; DELETE FROM staged_sources"); r.failed())
            return juce::Result::fail ("The archive cannot be written: " + r.getErrorMessage());
        if (auto r = transaction.commit(); r.failed())
            return juce::Result::fail ("The archive cannot be written: " + r.getErrorMessage());
    }

    // What was staged is now known under the ids the sounds have; the records of sounds
    // that came in under another id meanwhile are not needed any more. The merge found the
    // id of every sound it took in; only a sound of a source it left out is looked up.
    SqlStatement findSound (database.getHandle(), "SELECT id FROM sounds WHERE digest = ?");
    SqlStatement removeRecord (database.getHandle(), "DELETE FROM records WHERE sound_id = ?1"
                                                     " AND NOT EXISTS (SELECT 1 FROM sounds WHERE id = ?1)");
    staged.forEach (
        [&] (const KnownSounds::Key& key, juce::int64 id, const std::vector<juce::String>& names)
        {
            if (const auto digest = stagedDigests.find (id); digest != stagedDigests.end())
            {
                const auto stagedId = id;
                if (const auto merged = resolved.find (stagedId); merged != resolved.end())
                    id = merged->second;
                else
                {
                    id = findSound.bind (1, digest->second).step() ? findSound.getInt (0) : 0;
                    findSound.reset();
                }
                if (id != stagedId)
                    removeRecord.bind (1, stagedId).run();
            }
            if (id != 0)
                for (const auto& name : names)
                    knownSounds.add (key, id, name);
        });
    staged.clear();
    stagedDigests.clear();
    stagedOccurrences = 0;
    return juce::Result::ok();
}

juce::Result SoundArchive::refreshText (juce::int64 id)
{
    if (!refreshText (database.getHandle(), { id }, { id }) ||
        !SqlStatement (database.getHandle(), removeTrigramsSql).bind (1, id).run() ||
        !SqlStatement (database.getHandle(), insertTrigramsSql).bind (1, id).run())
        return fail ("The search index cannot be updated");
    return juce::Result::ok();
}

juce::Result SoundArchive::failToBegin (const juce::Result& begun)
{
    const int code = sqlite3_errcode (database.getHandle());
    lastBusy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    if (lastBusy)
        return juce::Result::fail (database.describeBusy());
    return juce::Result::fail ("The archive is busy: " + begun.getErrorMessage());
}

bool SoundArchive::refreshText (sqlite3* db, const std::vector<juce::int64>& ids, const std::vector<juce::int64>& stale)
{
    if (!stale.empty() && !SqlStatement (db, removeTextSql).bind (1, jsonArray (stale)).run())
        return false;
    return ids.empty() || SqlStatement (db, insertTextSql).bind (1, jsonArray (ids)).run();
}

bool SoundArchive::refreshAllText (sqlite3* db, const std::vector<juce::int64>& ids,
                                   const std::vector<juce::int64>& stale)
{
    if (!refreshText (db, ids, stale))
        return false;
    const auto staleIds = jsonArray (stale);
    if (!stale.empty() &&
        !SqlStatement (db, "DELETE FROM sound_trigrams WHERE rowid IN (SELECT value FROM json_each(?))")
             .bind (1, staleIds)
             .run())
        return false;
    return ids.empty() ||
           SqlStatement (db, "INSERT INTO sound_trigrams (rowid, tags, comment) SELECT s.id,"
                             " coalesce((SELECT group_concat(tag, ' ') FROM tags WHERE sound_id = s.id), ''), s.comment"
                             " FROM sounds s WHERE s.id IN (SELECT value FROM json_each(?))"
                             " AND (s.comment <> '' OR EXISTS (SELECT 1 FROM tags WHERE sound_id = s.id))")
               .bind (1, jsonArray (ids))
               .run();
}

void SoundArchive::readSound (SqlStatement& row, Sound& sound)
{
    sound.id = row.getInt (0);
    sound.digest = row.getText (1);
    sound.name = row.getText (2);
    sound.mode = row.getText (3);
    sound.wave1 = row.getText (4);
    sound.wave2 = row.getText (5);
    sound.multi = row.getText (6);
    sound.tuning = row.getText (7);
    sound.comment = row.getText (8);
    sound.favourite = row.getInt (9) != 0;
    sound.hidden = row.getInt (10) != 0;
    sound.rating = (int) row.getInt (11);
    sound.occurrences = (int) row.getInt (12);
    sound.firstAdded = row.getInt (13);
    sound.firstSource = row.getText (14);
    sound.tags = juce::StringArray::fromTokens (row.getText (15), " ", "");
}

SoundArchive::Condition SoundArchive::prepare (const ArchiveQuery& query)
{
    Condition condition;
    // A word that a tenth of the sources or more have in their names takes in a large
    // part of the archive.
    std::vector<ArchiveQuery::SourceMatch> matches;
    juce::StringArray words (query.words);
    words.addArray (query.excluded.words);
    if (!words.isEmpty() && isOpen())
    {
        SqlStatement matching (database.getHandle(), "SELECT count(*), (SELECT count(*) FROM sources)"
                                                     " FROM source_text WHERE source_text MATCH ?");
        for (const auto& word : words)
        {
            matching.bind (1, ArchiveQuery::ftsPrefixTerm (word));
            const bool counted = matching.step();
            const auto n = counted ? matching.getInt (0) : 1;
            const auto sources = counted ? matching.getInt (1) : 0;
            matching.reset();
            matches.push_back (n == 0              ? ArchiveQuery::SourceMatch::none
                               : n * 10 >= sources ? ArchiveQuery::SourceMatch::many
                                                   : ArchiveQuery::SourceMatch::few);
        }
    }
    condition.where = query.buildCondition (condition.parameters, matches);
    return condition;
}

juce::Result SoundArchive::search (const ArchiveQuery& query, const SearchOptions& options, std::vector<Sound>& results)
{
    results.clear();
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    return search (prepare (query), options, results);
}

juce::Result SoundArchive::search (const Condition& condition, const SearchOptions& options,
                                   std::vector<Sound>& results)
{
    results.clear();
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    const char* order = "s.name COLLATE NOCASE, s.id";
    const char* orderDescending = "s.name COLLATE NOCASE DESC, s.id DESC";
    if (options.sort == SearchOptions::Sort::dateAdded)
    {
        order = "s.first_added, s.id";
        orderDescending = "s.first_added DESC, s.id DESC";
    }
    else if (options.sort == SearchOptions::Sort::type)
    {
        order = typeOrder (false);
        orderDescending = typeOrder (true);
    }
    const auto sql = juce::String ("SELECT ") + soundColumns + " FROM sounds s WHERE " + condition.where +
                     " ORDER BY " + (options.descending ? orderDescending : order) + " LIMIT ? OFFSET ?";
    SqlStatement select (database.getHandle(), sql.toRawUTF8());
    if (!select.isValid())
        return fail ("The search cannot be run");
    int index = 1;
    for (const auto& p : condition.parameters)
        select.bind (index++, p);
    select.bind (index++, juce::jlimit (0, 100000, options.limit));
    select.bind (index, juce::jmax (0, options.offset));
    while (select.step())
    {
        results.emplace_back();
        readSound (select, results.back());
    }
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The search failed");
    return juce::Result::ok();
}

juce::Result SoundArchive::count (const ArchiveQuery& query, juce::int64& matches)
{
    matches = 0;
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    return count (prepare (query), matches);
}

juce::Result SoundArchive::count (const Condition& condition, juce::int64& matches)
{
    matches = 0;
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    const auto sql = "SELECT count(*) FROM sounds s WHERE " + condition.where;
    SqlStatement select (database.getHandle(), sql.toRawUTF8());
    int index = 1;
    for (const auto& p : condition.parameters)
        select.bind (index++, p);
    if (!select.step())
        return fail ("The count failed");
    matches = select.getInt (0);
    return juce::Result::ok();
}

void SoundArchive::interrupt()
{
    if (auto* db = database.getHandle())
        sqlite3_interrupt (db);
}

bool SoundArchive::getSound (juce::int64 id, Sound& sound)
{
    if (!isOpen())
        return false;
    SqlStatement select (database.getHandle(),
                         (juce::String ("SELECT ") + soundColumns + " FROM sounds s WHERE s.id = ?").toRawUTF8());
    if (!select.bind (1, id).step())
        return false;
    // The tags come with the sound's columns.
    readSound (select, sound);
    return true;
}

bool SoundArchive::getProgram (juce::int64 id, v58314_data::ProgramData& program)
{
    if (!isOpen())
        return false;
    SqlStatement select (database.getHandle(), "SELECT record FROM records WHERE sound_id = ?");
    if (!select.bind (1, id).step())
        return false;
    const auto record = select.getBlob (0);
    if (record.getSize() != (size_t) v58314_data::ProgramData::size)
        return false;
    program.setBytes (record);
    return true;
}

std::vector<v58314_data::ProgramData> SoundArchive::getPrograms (const std::vector<juce::int64>& ids)
{
    std::vector<v58314_data::ProgramData> programs;
    programs.reserve (ids.size());
    for (auto id : ids)
    {
        v58314_data::ProgramData program;
        if (getProgram (id, program))
            programs.push_back (program);
    }
    return programs;
}

std::vector<SoundArchive::Sound> SoundArchive::getSounds (const std::vector<juce::int64>& ids)
{
    std::vector<Sound> sounds;
    if (!isOpen() || ids.empty())
        return sounds;
    sounds.reserve (ids.size());
    SqlStatement select (database.getHandle(),
                         (juce::String ("SELECT ") + soundColumns + " FROM sounds s WHERE s.id = ?").toRawUTF8());
    for (auto id : ids)
    {
        select.reset();
        if (select.bind (1, id).step())
            readSound (select, sounds.emplace_back());
    }
    return sounds;
}

std::vector<SoundArchive::Occurrence> SoundArchive::getOccurrences (juce::int64 id)
{
    std::vector<Occurrence> list;
    if (!isOpen())
        return list;
    SqlStatement select (database.getHandle(),
                         "SELECT so.kind, so.path, coalesce(so.received, 0), o.added, o.slot, o.name"
                         " FROM occurrences o JOIN sources so ON so.id = o.source_id WHERE o.sound_id = ?"
                         " ORDER BY o.id");
    select.bind (1, id);
    while (select.step())
        list.push_back ({ select.getText (0), select.getText (1), select.getInt (2), select.getInt (3),
                          (int) select.getInt (4), select.getText (5) });
    return list;
}

juce::Result SoundArchive::setColumn (juce::int64 id, const char* sql, const juce::String& value)
{
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    Transaction transaction (database);
    if (transaction.getBegun().failed())
        return failToBegin (transaction.getBegun());
    lastBusy = false;
    SqlStatement update (database.getHandle(), sql);
    if (!update.bind (1, value).bind (2, id).run())
        return fail ("The sound cannot be changed");
    if (sqlite3_changes (database.getHandle()) == 0)
        return juce::Result::fail ("There is no sound " + juce::String (id) + " in the archive.");
    if (auto r = userDataChanged (id); r.failed())
        return r;
    return transaction.commit();
}

juce::Result SoundArchive::userDataChanged (juce::int64 id)
{
    SqlStatement stamp (database.getHandle(), "UPDATE sounds SET user_changed = ? WHERE id = ?");
    if (!stamp.bind (1, juce::Time::currentTimeMillis()).bind (2, id).run())
        return fail ("The sound cannot be changed");
    return refreshText (id);
}

juce::Result SoundArchive::setFavourite (juce::int64 id, bool favourite)
{
    return setColumn (id, "UPDATE sounds SET favourite = CAST(? AS INTEGER) WHERE id = ?", favourite ? "1" : "0");
}

juce::Result SoundArchive::setHidden (juce::int64 id, bool hidden)
{
    return setColumn (id, "UPDATE sounds SET hidden = CAST(? AS INTEGER) WHERE id = ?", hidden ? "1" : "0");
}

juce::Result SoundArchive::setRating (juce::int64 id, int rating)
{
    if (rating < 0 || rating > 5)
        return juce::Result::fail ("A rating is 0 to 5.");
    return setColumn (id, "UPDATE sounds SET rating = CAST(? AS INTEGER) WHERE id = ?", juce::String (rating));
}

juce::Result SoundArchive::setComment (juce::int64 id, const juce::String& comment)
{
    return setColumn (id, "UPDATE sounds SET comment = ? WHERE id = ?", comment.substring (0, 4000));
}

juce::Result SoundArchive::addTags (juce::int64 id, const juce::StringArray& words)
{
    Sound sound;
    if (!getSound (id, sound))
        return juce::Result::fail ("There is no sound " + juce::String (id) + " in the archive.");
    Transaction transaction (database);
    if (transaction.getBegun().failed())
        return failToBegin (transaction.getBegun());
    lastBusy = false;
    SqlStatement insert (database.getHandle(), "INSERT OR IGNORE INTO tags (sound_id, tag) VALUES (?, ?)");
    for (const auto& tag : normalisedTags (words))
        if (!insert.bind (1, id).bind (2, tag).run())
            return fail ("A tag cannot be added");
    if (auto r = userDataChanged (id); r.failed())
        return r;
    return transaction.commit();
}

juce::Result SoundArchive::removeTags (juce::int64 id, const juce::StringArray& words)
{
    Transaction transaction (database);
    if (transaction.getBegun().failed())
        return failToBegin (transaction.getBegun());
    lastBusy = false;
    SqlStatement remove (database.getHandle(), "DELETE FROM tags WHERE sound_id = ? AND tag = ?");
    for (const auto& tag : normalisedTags (words))
        if (!remove.bind (1, id).bind (2, tag).run())
            return fail ("A tag cannot be removed");
    if (auto r = userDataChanged (id); r.failed())
        return r;
    return transaction.commit();
}

juce::Result SoundArchive::getStats (Stats& stats)
{
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    SqlStatement select (database.getHandle(), "SELECT (SELECT count(*) FROM sounds),"
                                               " (SELECT count(*) FROM occurrences), (SELECT count(*) FROM sources)");
    if (!select.step())
        return fail ("The archive cannot be counted");
    stats = { select.getInt (0), select.getInt (1), select.getInt (2) };
    return juce::Result::ok();
}

juce::Result SoundArchive::soundsWithSeveralOccurrences (int limit, std::vector<Sound>& sounds)
{
    sounds.clear();
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    SqlStatement select (database.getHandle(),
                         (juce::String ("SELECT ") + soundColumns +
                          " FROM sounds s WHERE s.occurrences > 1 ORDER BY s.occurrences DESC, s.name COLLATE"
                          " NOCASE, s.id LIMIT ?")
                             .toRawUTF8());
    select.bind (1, juce::jmax (0, limit));
    while (select.step())
    {
        sounds.emplace_back();
        readSound (select, sounds.back());
    }
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The duplicates cannot be listed");
    return juce::Result::ok();
}

juce::Result SoundArchive::namesWithSeveralSounds (int limit, std::vector<NameClash>& clashes)
{
    clashes.clear();
    if (!isOpen())
        return juce::Result::fail ("The archive is not open.");
    SqlStatement select (database.getHandle(), "SELECT min(name), group_concat(DISTINCT sound_id) FROM sound_names"
                                               " GROUP BY name COLLATE NOCASE HAVING count(DISTINCT sound_id) > 1"
                                               " ORDER BY name COLLATE NOCASE LIMIT ?");
    select.bind (1, juce::jmax (0, limit));
    while (select.step())
    {
        NameClash clash{ select.getText (0), {} };
        for (const auto& id : juce::StringArray::fromTokens (select.getText (1), ",", ""))
            clash.soundIds.push_back (id.getLargeIntValue());
        std::sort (clash.soundIds.begin(), clash.soundIds.end());
        clashes.push_back (std::move (clash));
    }
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The names cannot be listed");
    return juce::Result::ok();
}
} // namespace v58314_archive
