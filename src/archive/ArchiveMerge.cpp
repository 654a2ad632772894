/*
 * Merges another archive file into the open one, inside a single transaction on our side. The
 * other file is checked, copied beside ours and brought to this version as a copy; that copy is
 * attached to our connection as "other", so plain SQL can read both sides. Merger then runs its
 * steps in a fixed order: the sounds come first, because sources, names, tags and lists find their
 * sounds through the id map that step leaves in a temporary table. Sounds match by digest, sources
 * by path and content, lists by name, and on a conflict the side changed later wins. The search
 * rows are rewritten last, for the sounds whose text the steps changed.
 */
#include "archive/ArchiveMerge.h"

#include "archive/ArchiveSnapshot.h"
#include "archive/ArchiveTransaction.h"
#include "archive/SoundArchive.h"
#include "archive/SqlStatement.h"
#include "data/ProgramData.h"
#include "data/SoundIdentity.h"

#include <set>
#include <sqlite3.h>
#include <vector>

namespace v58314_archive
{
namespace
{
struct Connection
{
    sqlite3* db = nullptr;
    // The handle is closed on every way out, after a failed open too: SQLite usually hands one out
    // even then, to carry the error message.
    ~Connection()
    {
        if (db != nullptr)
            sqlite3_close_v2 (db);
    }
};

// Checks that `file` is an archive this version can read, on a read-only connection.
juce::Result openOther (const juce::File& file, Connection& other)
{
    const auto path = file.getFullPathName();
    if (!file.existsAsFile())
        return juce::Result::fail ("The file " + path + " does not exist.");
    // Opened read-only, so the user's other file is not written to. NOMUTEX is enough because the
    // connection stays local to one merge call.
    if (sqlite3_open_v2 (path.toRawUTF8(), &other.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return juce::Result::fail ("The file " + path + " cannot be opened: " + sqlite3_errmsg (other.db));
    sqlite3_busy_timeout (other.db, ArchiveDatabase::defaultBusyTimeoutMs);
    const auto damaged = "The archive file " + path + " is damaged or no archive database.";
    // One row answers three questions: whether there is a schema at all, which program wrote the
    // file and which version of the layout it has. Reading it also makes SQLite look at the file's
    // header, which the open call alone puts off.
    SqlStatement probe (other.db, "SELECT (SELECT count(*) FROM sqlite_schema),"
                                  " (SELECT application_id FROM pragma_application_id),"
                                  " (SELECT user_version FROM pragma_user_version)");
    if (!probe.isValid() || !probe.step())
    {
        // When the statement could not be prepared it has no result of its own, so the code comes
        // from the connection.
        const int code = probe.isValid() ? probe.getResultCode() : sqlite3_errcode (other.db);
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            return juce::Result::fail (damaged);
        return juce::Result::fail ("The file " + path + " cannot be read: " + sqlite3_errstr (code));
    }
    // A file of zero bytes opens as a valid database with no tables, so it gets this far and is
    // turned away here.
    if (probe.getInt (0) == 0)
        return juce::Result::fail (damaged);
    if (probe.getInt (1) != ArchiveDatabase::applicationId || probe.getInt (2) < 1)
        return juce::Result::fail ("The archive file " + path + " is a database of another program.");
    // Only newer layouts are refused. An older one, from version 1 on, passes and is upgraded
    // later in the copy.
    if (probe.getInt (2) > ArchiveDatabase::schemaVersion)
        return juce::Result::fail ("The archive file " + path + " was written by a newer version of the librarian.");
    return juce::Result::ok();
}

// The copy of the other archive the merge reads, beside ours; removed at the end.
class OtherCopy
{
public:
    // The name is settled once, here. If a file of that name is already there, another free name
    // is taken, so nothing existing is overwritten.
    explicit OtherCopy (const juce::File& archiveFile)
        : file (archiveFile.getSiblingFile (archiveFile.getFileName() + ".merging").getNonexistentSibling (false))
    {
    }
    // The copy must be detached and closed by now, as some systems refuse to delete an open file.
    // The side files SQLite may leave next to a database go with it.
    ~OtherCopy()
    {
        file.deleteFile();
        for (const char* suffix : { "-journal", "-wal", "-shm" })
            file.getSiblingFile (file.getFileName() + suffix).deleteFile();
    }
    const juce::File& getFile() const { return file; }

private:
    juce::File file;
};

// The copy attached to our connection as "other" for the length of the merge.
class Attached
{
public:
    Attached (sqlite3* database, const juce::File& file)
        : db (database)
    {
        // The path is bound as a value, so quotes or other special characters in it need no
        // escaping.
        attached = SqlStatement (db, "ATTACH DATABASE ? AS other").bind (1, file.getFullPathName()).run();
    }
    ~Attached()
    {
        // SQLite refuses to detach a database that is still in a transaction or being read, so the
        // transaction and the statements on "other" must have ended before this runs.
        if (attached)
            sqlite3_exec (db, "DETACH DATABASE other", nullptr, nullptr, nullptr);
    }
    bool isAttached() const { return attached; }

private:
    sqlite3* db;
    bool attached = false;
};

using Transaction = ArchiveTransaction;

// A source's searchable name, as an add writes it: its folder and file name.
juce::String sourceTextOf (const juce::String& path)
{
    // An archive from another system can hold paths that are not absolute here, such as
    // "C:\Banks\lead.syx" read on macOS. These are kept whole, as juce::File expects an absolute
    // path.
    if (!juce::File::isAbsolutePath (path))
        return path;
    const juce::File file (path);
    // "/music/Banks/lead.syx" gives "Banks lead".
    return file.getParentDirectory().getFileName() + " " + file.getFileNameWithoutExtension();
}

// One sound of the other archive and what becomes of it here.
struct SoundPlan
{
    // otherId counts in the other archive, ourId in this one. planSounds leaves 0 for a new sound
    // and writeSounds fills in the id it gives out.
    juce::int64 otherId = 0, ourId = 0; // ourId 0: new here
    // These compare the two sides, so they stay false for a sound that is new here.
    bool theirsNewer = false, userDataDiffers = false, commentDiffers = false;
};

// A source read from the other archive; ourId 0 means it is new here, received 0 that no time was
// recorded. It is filled by position in writeSources, so the order of the members matters.
struct SourcePlan
{
    juce::int64 otherId = 0, ourId = 0, received = 0, added = 0;
    juce::String kind, path, contentDigest;
};

// A list's head as the other archive has it. It is filled by position in writeLists: the three
// numbers first, then the name.
struct ListPlan
{
    juce::int64 otherId = 0, created = 0, modified = 0;
    juce::String name;
};

// The steps of one merge, sharing the connection, the report and the two id sets. They must run in
// the order merge() calls them, inside its transaction: writeSounds needs the plans of planSounds
// and creates merge_sounds, which the later steps join, and finish() drops the temporary tables.
class Merger
{
public:
    Merger (ArchiveDatabase& database, const juce::File& otherFile, ArchiveMerge::Report& r)
        : db (database.getHandle())
        , other (otherFile)
        , report (r)
    {
    }

    // Reads the other's sounds and checks each record against its identity.
    juce::Result planSounds()
    {
        // IS NOT compares NULLs as values, so an empty rating on both sides counts as equal, while
        // a plain <> would give NULL. The records are joined with LEFT JOIN so that a sound
        // without one still yields a row and is caught by the size check below.
        SqlStatement select (db, "SELECT o.id, o.digest, r.record, s.id, o.user_changed > s.user_changed,"
                                 " o.favourite IS NOT s.favourite OR o.hidden IS NOT s.hidden"
                                 " OR o.rating IS NOT s.rating OR o.comment IS NOT s.comment,"
                                 " o.comment IS NOT s.comment"
                                 " FROM other.sounds o LEFT JOIN other.records r ON r.sound_id = o.id"
                                 " LEFT JOIN main.sounds s ON s.digest = o.digest ORDER BY o.id");
        while (select.step())
        {
            const auto record = select.getBlob (2);
            if (record.getSize() != (size_t) v58314_data::ProgramData::size)
                return damaged();
            v58314_data::ProgramData program;
            program.setBytes (record);
            // The digest decides which sounds are the same, so it is worked out again from the
            // bytes. A wrong one would tie a sound's user data, names and list entries to another
            // sound.
            if (v58314_data::SoundIdentity::digest (program) != select.getText (1))
                return damaged();
            SoundPlan plan;
            plan.otherId = select.getInt (0);
            plan.ourId = select.isNull (3) ? 0 : select.getInt (3);
            // For a new sound our columns are all NULL, and a comment on their side would look
            // like a difference; hence the test of ourId in each of these.
            plan.theirsNewer = plan.ourId != 0 && select.getInt (4) != 0;
            plan.userDataDiffers = plan.ourId != 0 && select.getInt (5) != 0;
            plan.commentDiffers = plan.ourId != 0 && select.getInt (6) != 0;
            sounds.push_back (plan);
        }
        // step() returns false at the end and on an error alike; only the result code tells them
        // apart.
        if (select.getResultCode() != SQLITE_DONE)
            return failed ("The other archive's sounds cannot be read");
        return juce::Result::ok();
    }

    // The sounds new here under new ids (after every record stored, staged ones too), the
    // user data where the other's is newer, and the map of ids for the statements after.
    juce::Result writeSounds()
    {
        // Other id to our id, for known and new sounds alike. The table is created inside the
        // transaction, so a rollback removes it too.
        if (!run ("CREATE TEMP TABLE merge_sounds (other_id INTEGER PRIMARY KEY, our_id INTEGER NOT NULL)"))
            return failed ("The merge cannot be prepared");
        // The two-argument max gives NULL if either side is NULL, so an empty table is turned into
        // 0. With records up to 12 and sounds up to 9, the first new sound gets 13.
        SqlStatement last (db, "SELECT max(coalesce((SELECT max(sound_id) FROM main.records), 0),"
                               " coalesce((SELECT max(id) FROM main.sounds), 0))");
        if (!last.step())
            return failed ("The archive cannot be read");
        auto nextId = last.getInt (0);
        SqlStatement insertRecord (db, "INSERT INTO main.records (sound_id, record)"
                                       " SELECT ?, record FROM other.records WHERE sound_id = ?");
        // Occurrences start at 0 whatever the other archive counted; writeSources adds those that
        // really come in.
        SqlStatement insertSound (db, "INSERT INTO main.sounds (id, digest, name, mode, wave1, wave2, multi, tuning,"
                                      " favourite, hidden, rating, comment, first_added, occurrences, user_changed)"
                                      " SELECT ?, digest, name, mode, wave1, wave2, multi, tuning, favourite, hidden,"
                                      " rating, comment, first_added, 0, user_changed FROM other.sounds WHERE id = ?");
        SqlStatement takeUserData (db, "UPDATE main.sounds SET (favourite, hidden, rating, comment, user_changed) ="
                                       " (SELECT favourite, hidden, rating, comment, user_changed FROM other.sounds"
                                       " WHERE id = ?) WHERE id = ?");
        SqlStatement map (db, "INSERT INTO temp.merge_sounds (other_id, our_id) VALUES (?, ?)");
        for (auto& plan : sounds)
        {
            if (plan.ourId == 0)
            {
                plan.ourId = ++nextId;
                // The sound first: its record refers to it.
                if (!insertSound.bind (1, plan.ourId).bind (2, plan.otherId).run() ||
                    !insertRecord.bind (1, plan.ourId).bind (2, plan.otherId).run())
                    return failed ("A sound cannot be added");
                // Remembered apart from changedText because a new sound has no search rows yet
                // that would have to be replaced.
                newSounds.insert (plan.ourId);
                changedText.insert (plan.ourId);
                ++report.newSounds;
            }
            else
            {
                ++report.knownSounds;
                // The newer side's data, and its time, so that a merge back the other way
                // keeps them too.
                if (plan.theirsNewer && !takeUserData.bind (1, plan.otherId).bind (2, plan.ourId).run())
                    return failed ("A sound cannot be changed");
                // Only real differences are reported. If theirs is newer but says the same, the
                // time is taken over and neither counter moves; if the times are equal but the
                // data differ, ours stays and counts as kept.
                if (plan.userDataDiffers)
                    ++(plan.theirsNewer ? report.userDataTaken : report.userDataKept);
                // Of the user data only the comment leads to new search rows; a changed rating or
                // favourite does not.
                if (plan.theirsNewer && plan.commentDiffers)
                    changedText.insert (plan.ourId);
            }
            if (!map.bind (1, plan.otherId).bind (2, plan.ourId).run())
                return failed ("The merge cannot be prepared");
        }
        return juce::Result::ok();
    }

    // Sources by path and content; the occurrences of those new here, with the counts.
    juce::Result writeSources()
    {
        if (!run ("CREATE TEMP TABLE merge_sources (other_id INTEGER PRIMARY KEY, our_id INTEGER NOT NULL)"))
            return failed ("The merge cannot be prepared");
        // The sources are read to the end before anything is inserted, since the query joins
        // main.sources, the table the loop below writes to.
        std::vector<SourcePlan> sources;
        {
            SqlStatement select (db, "SELECT o.id, o.kind, o.path, o.content_digest, coalesce(o.received, 0), o.added,"
                                     " s.id FROM other.sources o LEFT JOIN main.sources s"
                                     " ON s.path = o.path AND s.content_digest = o.content_digest ORDER BY o.id");
            while (select.step())
                sources.push_back ({ select.getInt (0), select.isNull (6) ? 0 : select.getInt (6), select.getInt (4),
                                     select.getInt (5), select.getText (1), select.getText (2), select.getText (3) });
            if (select.getResultCode() != SQLITE_DONE)
                return failed ("The other archive's sources cannot be read");
        }
        SqlStatement insertSource (db, "INSERT INTO main.sources (kind, path, content_digest, received, added)"
                                       " VALUES (?, ?, ?, ?, ?)");
        SqlStatement insertText (db, "INSERT INTO main.source_text (rowid, name) VALUES (?, ?)");
        SqlStatement map (db, "INSERT INTO temp.merge_sources (other_id, our_id) VALUES (?, ?)");
        for (const auto& source : sources)
        {
            if (source.ourId != 0)
            {
                // The same file with the same content: its occurrences are here already.
                ++report.knownSources;
                // No row goes into merge_sources, so the joins below pass over this source's
                // occurrences and they are not counted twice.
                continue;
            }
            insertSource.bind (1, source.kind).bind (2, source.path).bind (3, source.contentDigest);
            // 0 stands for no time recorded there, so it is not written as if it were a date.
            if (source.received != 0)
                insertSource.bind (4, source.received);
            if (!insertSource.bind (5, source.added).run())
                return failed ("A source cannot be added");
            // Read at once, because the next insert on this connection may change it. The search
            // row of the source uses the same id as its rowid.
            const auto id = sqlite3_last_insert_rowid (db);
            if (!insertText.bind (1, id).bind (2, sourceTextOf (source.path)).run() ||
                !map.bind (1, source.otherId).bind (2, id).run())
                return failed ("A source cannot be added");
            ++report.newSources;
        }

        // Both statements below share this tail, so the occurrences counted are exactly the ones
        // inserted. The inner joins limit them to sources that are new here and turn both ids into
        // ours.
        const char* const newOccurrences = " FROM other.occurrences o"
                                           " JOIN temp.merge_sources src ON src.other_id = o.source_id"
                                           " JOIN temp.merge_sounds ms ON ms.other_id = o.sound_id";
        if (!run ((juce::String ("INSERT INTO main.occurrences (sound_id, source_id, slot, name, added)"
                                 " SELECT ms.our_id, src.our_id, o.slot, o.name, o.added") +
                   newOccurrences + " ORDER BY o.id")
                      .toRawUTF8()))
            return failed ("An occurrence cannot be added");
        // Must be read before the UPDATE, which sets the number of changes anew.
        report.newOccurrences = sqlite3_changes (db);
        // Grouped first, so each sound meets a single row with its full number. A known sound with
        // 3 occurrences that stands twice in the new sources ends at 5; a new one starts from 0
        // and ends at 2.
        if (!run ((juce::String ("UPDATE main.sounds AS s SET occurrences = s.occurrences + g.n FROM"
                                 " (SELECT ms.our_id AS id, count(*) AS n") +
                   newOccurrences + " GROUP BY ms.our_id) AS g WHERE s.id = g.id")
                      .toRawUTF8()))
            return failed ("A sound cannot be counted");
        return juce::Result::ok();
    }

    // The names and tags the sounds have there: the union of both sides.
    juce::Result writeNamesAndTags()
    {
        // RETURNING gives a row only for what was really inserted, not for what OR IGNORE skipped.
        // If they have "Pad" and "Lead" for a sound and we have "Pad", one row comes back and
        // newNames grows by 1.
        SqlStatement names (db, "INSERT OR IGNORE INTO main.sound_names (sound_id, name) SELECT ms.our_id, n.name"
                                " FROM other.sound_names n JOIN temp.merge_sounds ms ON ms.other_id = n.sound_id"
                                " RETURNING sound_id");
        while (names.step())
        {
            changedText.insert (names.getInt (0));
            ++report.newNames;
        }
        if (names.getResultCode() != SQLITE_DONE)
            return failed ("A name cannot be added");
        // The same for the tags. Nothing is removed on our side, so a tag deleted here comes back
        // if the other archive still has it.
        SqlStatement tags (db, "INSERT OR IGNORE INTO main.tags (sound_id, tag) SELECT ms.our_id, t.tag"
                               " FROM other.tags t JOIN temp.merge_sounds ms ON ms.other_id = t.sound_id"
                               " RETURNING sound_id");
        while (tags.step())
        {
            changedText.insert (tags.getInt (0));
            ++report.newTags;
        }
        if (tags.getResultCode() != SQLITE_DONE)
            return failed ("A tag cannot be added");
        return juce::Result::ok();
    }

    // Lists are matched by name in any case, and one side wins as a whole: entries of two lists
    // with the same name are never mixed, as there would be no telling which order is meant.
    juce::Result writeLists()
    {
        std::vector<ListPlan> lists;
        {
            SqlStatement select (db, "SELECT id, name, created, modified FROM other.lists ORDER BY id");
            while (select.step())
                lists.push_back ({ select.getInt (0), select.getInt (2), select.getInt (3), select.getText (1) });
            if (select.getResultCode() != SQLITE_DONE)
                return failed ("The other archive's lists cannot be read");
        }
        SqlStatement ours (db, "SELECT id, name, modified FROM main.lists WHERE name = ? COLLATE NOCASE");
        SqlStatement addList (db, "INSERT INTO main.lists (name, created, modified) VALUES (?, ?, ?)");
        SqlStatement takeList (db, "UPDATE main.lists SET name = ?, modified = ? WHERE id = ?");
        SqlStatement clearEntries (db, "DELETE FROM main.list_entries WHERE list_id = ?");
        for (const auto& list : lists)
        {
            // Their entries, already under our sound ids and in their order. A sound that stands
            // twice in the list stays there twice.
            const auto theirs = entries ("SELECT ms.our_id FROM other.list_entries e JOIN temp.merge_sounds ms"
                                         " ON ms.other_id = e.sound_id WHERE e.list_id = ? ORDER BY e.position",
                                         list.otherId);
            juce::int64 id = 0, modified = 0;
            juce::String name;
            if (ours.bind (1, list.name).step())
            {
                id = ours.getInt (0);
                name = ours.getText (1);
                modified = ours.getInt (2);
            }
            // The row's values are copied out above, since the reset ends it. It also ends the
            // read on main.lists before that table is changed, and readies the query for the next
            // name.
            ours.reset();
            if (id == 0)
            {
                if (!addList.bind (1, list.name).bind (2, list.created).bind (3, list.modified).run())
                    return failed ("A list cannot be added");
                // The new list's id is taken as the argument, before the inserts of the entries
                // change the last rowid.
                if (!writeEntries (sqlite3_last_insert_rowid (db), theirs))
                    return failed ("A list cannot be added");
                ++report.newLists;
                continue;
            }
            // Worked out before anything is written. The names are compared exactly here, so
            // "pads" against "Pads" finds the same list but counts as a difference.
            const bool differs =
                name != list.name || entries ("SELECT sound_id FROM main.list_entries WHERE list_id = ?"
                                              " ORDER BY position",
                                              id) != theirs;
            // On equal times ours stays. This is why merging the same archive a second time leaves
            // the lists alone.
            if (list.modified <= modified)
            {
                if (differs)
                    ++report.listsKept;
                continue;
            }
            // The old entries go first, as the new ones are numbered from 0 again. The list keeps
            // its id here and takes their time, not the time of the merge.
            if (!takeList.bind (1, list.name).bind (2, list.modified).bind (3, id).run() ||
                !clearEntries.bind (1, id).run() || !writeEntries (id, theirs))
                return failed ("A list cannot be changed");
            // A newer list with the same name and entries only passes on its time and is not
            // reported.
            if (differs)
                ++report.listsTaken;
        }
        return juce::Result::ok();
    }

    // The sounds whose full-text rows are to be written: every one that is new or got a
    // name, a tag or a comment; `stale` those that have rows already.
    void textToWrite (std::vector<juce::int64>& changed, std::vector<juce::int64>& stale) const
    {
        // The set gives each id once, in ascending order, however many names or tags the sound
        // got. With changed 5 and 13, of which 13 is new, only 5 is stale.
        changed.assign (changedText.begin(), changedText.end());
        stale.clear();
        for (auto id : changed)
            if (newSounds.count (id) == 0)
                stale.push_back (id);
    }

    // Temporary tables last as long as the connection, not the merge. Left behind, they would make
    // CREATE TEMP TABLE fail at the next merge.
    juce::Result finish()
    {
        if (!run ("DROP TABLE temp.merge_sounds; DROP TABLE temp.merge_sources"))
            return failed ("The merge cannot be completed");
        return juce::Result::ok();
    }

    // Takes the connection's latest error, so it must be called right after the failure, before
    // another call on the connection replaces the message.
    juce::Result failed (const juce::String& what)
    {
        return juce::Result::fail (what + ": " + juce::String::fromUTF8 (sqlite3_errmsg (db)));
    }

private:
    // Runs several statements in one string, which finish() relies on, but takes no values and
    // returns no rows.
    bool run (const char* sql) { return sqlite3_exec (db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Also raises the flag by which merge() blames the other file instead of our archive.
    juce::Result damaged()
    {
        otherDamaged = true;
        return juce::Result::fail ("The archive file " + other.getFullPathName() +
                                   " is damaged or no archive database (a sound's record does not match it).");
    }

    // The query must take the list's id as its only parameter and give the sound ids in its first
    // column, already in order.
    std::vector<juce::int64> entries (const char* sql, juce::int64 listId)
    {
        std::vector<juce::int64> ids;
        SqlStatement select (db, sql);
        select.bind (1, listId);
        while (select.step())
            ids.push_back (select.getInt (0));
        return ids;
    }

    // Positions are the indexes 0..n-1, so the list must have no entries when this is called. With
    // no ids it writes nothing and succeeds. The modified time is left to the caller.
    bool writeEntries (juce::int64 listId, const std::vector<juce::int64>& ids)
    {
        SqlStatement insert (db, "INSERT INTO main.list_entries (list_id, position, sound_id) VALUES (?, ?, ?)");
        for (size_t i = 0; i < ids.size(); ++i)
            if (!insert.bind (1, listId).bind (2, (juce::int64) i).bind (3, ids[i]).run())
                return false;
        return true;
    }

    sqlite3* db;
    juce::File other;
    ArchiveMerge::Report& report;
    // Filled by planSounds in the order of the other archive's ids, which is also the order in
    // which new sounds get theirs.
    std::vector<SoundPlan> sounds;
    // Both hold our ids, not the other archive's.
    std::set<juce::int64> changedText, newSounds;

public:
    bool otherDamaged = false;
};
} // namespace

// On success the report holds what came in; on failure it is empty and `failure` tells which side
// to blame. The other file is only read: the upgrade and the merge work on the copy.
juce::Result ArchiveMerge::merge (SoundArchive& archive, const juce::File& otherFile, Report& report, Failure& failure)
{
    report = Report();
    failure = Failure::none;
    const auto fail = [&failure] (Failure why, const juce::String& message)
    {
        failure = why;
        return juce::Result::fail (message);
    };
    if (!archive.isOpen())
        return fail (Failure::archive, "The archive is not open.");

    // A consistent copy of the other archive, brought up to this version beside ours.
    OtherCopy copy (archive.getFile());
    {
        // The block closes the other file as soon as it is copied, so it is not held open during
        // the merge itself.
        Connection other;
        if (auto r = openOther (otherFile, other); r.failed())
            return fail (Failure::other, r.getErrorMessage());
        ArchiveSnapshot::Failure why;
        // The copy has a source and a target, and `why` tells which of them failed: trouble
        // reading is the other file's, trouble writing beside our archive is ours.
        if (auto r = ArchiveSnapshot::write (other.db, copy.getFile(), {}, why); r.failed())
            return fail (why == ArchiveSnapshot::Failure::source ? Failure::other : Failure::archive,
                         "The archive file " + otherFile.getFullPathName() +
                             " cannot be copied for the merge: " + r.getErrorMessage());
    }
    {
        // Opening the copy as an archive brings its layout up to date, so the merge's SQL needs to
        // know only one version. The block closes it again before it is attached.
        SoundArchive prepared;
        if (auto r = prepared.open (copy.getFile()); r.failed())
            return fail (Failure::other, "The archive file " + otherFile.getFullPathName() +
                                             " cannot be brought to this version: " + r.getErrorMessage());
    }

    auto& database = archive.getDatabase();
    // The order of the declarations matters, as they are undone in reverse: first the transaction
    // ends, then the copy is detached, then its file is deleted.
    const Attached attached (database.getHandle(), copy.getFile());
    if (!attached.isAttached())
        return fail (Failure::archive, "The other archive cannot be read: " + database.getLastError());
    Transaction transaction (database);
    if (transaction.getBegun().failed())
    {
        // Read before anything else uses the connection, which would replace the code. Busy is
        // reported apart from other failures, so that a caller can tell it from a real fault of
        // the archive.
        const int code = sqlite3_errcode (database.getHandle());
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return fail (Failure::busy, database.describeBusy());
        return fail (Failure::archive, "The archive is busy: " + transaction.getBegun().getErrorMessage());
    }
    Merger merger (database, otherFile, report);
    // Stops at the first failure; returning without a commit undoes the steps before it.
    for (auto step : { &Merger::planSounds, &Merger::writeSounds, &Merger::writeSources, &Merger::writeNamesAndTags,
                       &Merger::writeLists })
        if (auto r = (merger.*step)(); r.failed())
        {
            report = Report(); // rolled back: nothing came in
            return fail (merger.otherDamaged ? Failure::other : Failure::archive, r.getErrorMessage());
        }
    std::vector<juce::int64> changed, stale;
    merger.textToWrite (changed, stale);
    // Runs after all steps, when names, tags and comments are final, and within the transaction,
    // so the search index and the sounds change together or not at all.
    if (!SoundArchive::refreshAllText (database.getHandle(), changed, stale))
    {
        report = Report();
        return fail (Failure::archive, merger.failed ("The search index cannot be updated").getErrorMessage());
    }
    if (auto r = merger.finish(); r.failed())
    {
        report = Report();
        return fail (Failure::archive, r.getErrorMessage());
    }
    // The counters were filled while the steps ran, but they hold only once this succeeds; hence
    // the report is emptied on a failed commit too.
    if (auto r = transaction.commit(); r.failed())
    {
        report = Report();
        return fail (Failure::archive, "The archive cannot be written: " + r.getErrorMessage());
    }
    return juce::Result::ok();
}
} // namespace v58314_archive
