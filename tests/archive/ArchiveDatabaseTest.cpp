#include "archive/ArchiveDatabase.h"
#include "ArchiveFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace v58314_archive;
using namespace v58314_data;
using brsn_test::Archive;
using brsn_test::makeProgram;
using brsn_test::namesOf;
using brsn_test::Search;

TEST_F (Archive, ANewDatabaseIsPrivateVersionedAndJournalled)
{
    const auto file = folder.getChildFile ("archive.sqlite");
    struct stat info;
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    sqlite3* db = nullptr;
    ASSERT_EQ (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto value = [db] (const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2 (db, sql, -1, &s, nullptr);
        juce::String text;
        if (sqlite3_step (s) == SQLITE_ROW)
            text = juce::String::fromUTF8 ((const char*) sqlite3_column_text (s, 0));
        sqlite3_finalize (s);
        return text;
    };
    EXPECT_EQ (value ("PRAGMA journal_mode"), "wal");
    EXPECT_EQ (value ("PRAGMA user_version"), juce::String (ArchiveDatabase::schemaVersion));
    EXPECT_EQ (value ("PRAGMA application_id"), juce::String (ArchiveDatabase::applicationId));
    sqlite3_close (db);

    // Opened again, it is taken as it is.
    SoundArchive again;
    EXPECT_TRUE (again.open (file).wasOk());
}

namespace
{
// Runs SQL on a file of its own connection, as another program would.
void runOn (const juce::File& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ (sqlite3_open (file.getFullPathName().toRawUTF8(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ (sqlite3_exec (db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free (message);
    sqlite3_close (db);
}
} // namespace

// A file of version 1 (version 2 added only indexes and the trigram index) is brought to
// the current version on open, its tags and comments found inside their words.
TEST_F (Archive, AFileOfTheFirstVersionIsMigratedInPlace)
{
    std::vector<SoundArchive::SlotProgram> programs{ { 0, makeProgram ("Warm Pad", 4, 2, 1, 0) },
                                                     { 1, makeProgram ("Deep Bass", 3, 0, 2, 1) } };
    SoundArchive::AddResult added;
    ASSERT_TRUE (archive.add ({ "library", "/music/a.brsnlib", "a", 0, 0 }, programs, added).wasOk());
    const auto pad = find ("warm").front().id;
    ASSERT_TRUE (archive.setComment (pad, juce::String::fromUTF8 ("暖かいパッド")).wasOk());
    ASSERT_TRUE (archive.addTags (pad, { "lush" }).wasOk());
    ASSERT_TRUE (archive.setFavourite (pad, true).wasOk());
    archive.close();
    const auto file = folder.getChildFile ("archive.sqlite");
    runOn (file, "DROP INDEX tags_tag; DROP INDEX sounds_favourite; DROP INDEX sounds_hidden;"
                 " DROP INDEX sounds_found_often; DROP TABLE sound_trigrams; DROP TABLE staged_sources;"
                 " DROP TABLE staged_programs; DROP TABLE list_entries; DROP TABLE lists;"
                 " ALTER TABLE sounds DROP COLUMN user_changed; PRAGMA user_version = 1");

    ASSERT_TRUE (archive.open (file).wasOk());
    sqlite3* db = archive.getDatabase().getHandle();
    const auto value = [db] (const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2 (db, sql, -1, &statement, nullptr);
        const auto n = sqlite3_step (statement) == SQLITE_ROW ? sqlite3_column_int64 (statement, 0) : -1;
        sqlite3_finalize (statement);
        return n;
    };
    EXPECT_EQ (value ("PRAGMA user_version"), ArchiveDatabase::schemaVersion);
    EXPECT_EQ (value ("SELECT count(*) FROM sound_trigrams"), 1) << "a row only for the sound with a comment";
    EXPECT_EQ (value ("SELECT count(*) FROM sqlite_schema WHERE name IN ('tags_tag', 'sounds_favourite',"
                      " 'sounds_hidden', 'sounds_found_often')"),
               4);
    for (const auto* text : { "パッド", "パッ", "tag:lush", "fav" })
    {
        const auto found = find (juce::String::fromUTF8 (text));
        ASSERT_EQ (found.size(), 1u) << text;
        EXPECT_EQ (found[0].id, pad) << text;
    }
    EXPECT_EQ (stats().sounds, 2);
    EXPECT_EQ (value ("SELECT count(*) FROM lists"), 0) << "the lists come with the migration, empty";
    EXPECT_EQ (value ("SELECT count(*) FROM sounds WHERE user_changed = 0"), 2)
        << "a change before it is of no known time";
    ASSERT_TRUE (archive.setRating (pad, 4).wasOk());
    EXPECT_GT (value ("SELECT user_changed FROM sounds WHERE rating = 4"), 0) << "a change now is stamped";

    // The filters are answered by their indexes, not by walking every sound.
    sqlite3_stmt* plan = nullptr;
    ASSERT_EQ (sqlite3_prepare_v2 (db,
                                   "EXPLAIN QUERY PLAN SELECT s.id FROM sounds s WHERE s.id IN"
                                   " (SELECT t.sound_id FROM tags t WHERE t.tag = 'lush')",
                                   -1, &plan, nullptr),
               SQLITE_OK);
    juce::StringArray steps;
    while (sqlite3_step (plan) == SQLITE_ROW)
        steps.add (reinterpret_cast<const char*> (sqlite3_column_text (plan, 3)));
    sqlite3_finalize (plan);
    EXPECT_TRUE (steps.joinIntoString ("\n").contains ("tags_tag")) << steps.joinIntoString ("\n");
}

// Another program holding the write lock: the archive says so and names it.
// A file of version 3 gets the name index that holds the filtered columns and the sources'
// index that holds the sounds; it answers as before, a negated filter from the index alone.
TEST_F (Search, AFileOfTheThirdVersionGetsTheWiderIndexes)
{
    const char* const queries[] = { "-tuning:equal", "before:2026-03-01", "-source:live/", "fav",
                                    "pad -mode:arp", "source:factory",    "hidden" };
    std::vector<std::vector<juce::String>> before;
    for (const auto* text : queries)
        before.push_back (namesOf (find (text)));
    archive.close();
    const auto file = folder.getChildFile ("archive.sqlite");
    runOn (file, "DROP INDEX sounds_name; CREATE INDEX sounds_name ON sounds (name COLLATE NOCASE);"
                 " DROP INDEX occurrences_source; CREATE INDEX occurrences_source ON occurrences (source_id);"
                 " DROP TABLE list_entries; DROP TABLE lists; ALTER TABLE sounds DROP COLUMN user_changed;"
                 " PRAGMA user_version = 3");

    ASSERT_TRUE (archive.open (file).wasOk());
    sqlite3* db = archive.getDatabase().getHandle();
    const auto column = [db] (const juce::String& sql, int index)
    {
        juce::StringArray rows;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2 (db, sql.toRawUTF8(), -1, &statement, nullptr);
        while (sqlite3_step (statement) == SQLITE_ROW)
            rows.add (reinterpret_cast<const char*> (sqlite3_column_text (statement, index)));
        sqlite3_finalize (statement);
        return rows.joinIntoString (",");
    };
    EXPECT_EQ (column ("PRAGMA user_version", 0), juce::String (ArchiveDatabase::schemaVersion));
    EXPECT_EQ (column ("PRAGMA index_info(sounds_name)", 2),
               "name,id,hidden,favourite,rating,first_added,mode,wave1,wave2,multi,tuning");
    EXPECT_EQ (column ("PRAGMA index_info(occurrences_source)", 2), "source_id,sound_id");
    for (size_t i = 0; i < std::size (queries); ++i)
        EXPECT_EQ (namesOf (find (queries[i])), before[i]) << queries[i];

    ArchiveQuery query;
    juce::String error;
    ASSERT_TRUE (ArchiveQuery::parse ("-tuning:equal", query, error));
    const auto plan =
        column ("EXPLAIN QUERY PLAN SELECT count(*) FROM sounds s WHERE " + archive.prepare (query).where, 3);
    EXPECT_TRUE (plan.contains ("COVERING INDEX sounds_name")) << plan;

    // A word half the sources have: each sound's occurrences are tested against those
    // sources, not every source looked up for every sound.
    ASSERT_TRUE (ArchiveQuery::parse ("bank", query, error));
    const auto many =
        column ("EXPLAIN QUERY PLAN SELECT count(*) FROM sounds s WHERE " + archive.prepare (query).where, 3);
    EXPECT_TRUE (many.contains ("INDEX occurrences_sound (sound_id=?)")) << many;
    EXPECT_FALSE (many.contains ("source_id=? AND sound_id=?")) << many;
}

TEST_F (Archive, AWriteLockOfAnotherProgramIsReportedAsBusyWithItsName)
{
    const auto file = folder.getChildFile ("archive.sqlite");
    SoundArchive::AddResult added;
    ASSERT_TRUE (
        archive.add ({ "library", "/music/a.brsnlib", "a", 0, 0 }, { { 0, makeProgram ("One", 4, 2, 1, 0) } }, added)
            .wasOk());
    // The other program (python's sqlite3) takes the write lock and keeps it until its
    // input ends.
    int toParent[2], toChild[2];
    ASSERT_EQ (::pipe (toParent), 0);
    ASSERT_EQ (::pipe (toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        ::dup2 (toChild[0], 0);
        ::dup2 (toParent[1], 1);
        for (int fd : { toParent[0], toParent[1], toChild[0], toChild[1] })
            ::close (fd);
        ::execlp ("python3", "python3", "-c",
                  "import sqlite3, sys\n"
                  "db = sqlite3.connect (sys.argv[1], isolation_level = None)\n"
                  "db.execute ('BEGIN IMMEDIATE')\n"
                  "print ('locked', flush = True)\n"
                  "sys.stdin.read()\n",
                  file.getFullPathName().toRawUTF8(), (char*) nullptr);
        ::_exit (127);
    }
    ::close (toParent[1]);
    ::close (toChild[0]);
    char said[7] = {};
    ASSERT_EQ (::read (toParent[0], said, 6), 6);
    ASSERT_STREQ (said, "locked");
    sqlite3_busy_timeout (archive.getDatabase().getHandle(), 50);
    const auto r = archive.setFavourite (find ("one").front().id, true);
    const auto addResult =
        archive.add ({ "library", "/music/b.brsnlib", "b", 0, 0 }, { { 0, makeProgram ("Two", 4, 2, 1, 1) } }, added);
    ::close (toChild[1]);
    int status = 0;
    ::waitpid (child, &status, 0);
    ::close (toParent[0]);

    const juce::String name ("python3");
    for (const auto& result : { r, addResult })
    {
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().startsWith ("The archive file " + file.getFullPathName() +
                                                          " is busy in another program ("))
            << result.getErrorMessage();
        EXPECT_TRUE (result.getErrorMessage().contains (name + ", process " + juce::String (child)))
            << result.getErrorMessage();
        EXPECT_FALSE (result.getErrorMessage().contains ("database is locked"));
    }
    // Once the other program let go, the same change goes through.
    EXPECT_TRUE (archive.setFavourite (find ("one").front().id, true).wasOk());
}

TEST_F (Archive, TheDefaultPlaceFollowsXdgDataHome)
{
    EXPECT_EQ (ArchiveDatabase::getDefaultFile(),
               folder.getChildFile (".local/share/brisane-librarian/archive.sqlite"));
    const auto data = folder.getChildFile ("data");
    setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (ArchiveDatabase::getDefaultFile(), data.getChildFile ("brisane-librarian/archive.sqlite"));
    unsetenv ("XDG_DATA_HOME");
}

TEST_F (Archive, ADamagedOrForeignDatabaseIsRefusedWithAClearMessageAndLeftAlone)
{
    const auto garbage = folder.getChildFile ("garbage.sqlite");
    garbage.replaceWithText (juce::String::repeatedString ("not a database ", 400));
    const auto foreign = folder.getChildFile ("foreign.sqlite");
    const auto newer = folder.getChildFile ("newer.sqlite");
    const auto truncated = folder.getChildFile ("truncated.sqlite");
    {
        sqlite3* db = nullptr;
        sqlite3_open (foreign.getFullPathName().toRawUTF8(), &db);
        sqlite3_exec (db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')", nullptr, nullptr,
                      nullptr);
        sqlite3_close (db);
        SoundArchive archiveOfLater;
        ASSERT_TRUE (archiveOfLater.open (newer).wasOk());
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open (newer.getFullPathName().toRawUTF8(), &db);
        sqlite3_exec (db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close (db);
    }
    // The first pages of a real archive, the rest cut off.
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (newer.loadFileAsData (bytes));
        ASSERT_GT (bytes.getSize(), 8192u);
        bytes.setSize (3000);
        truncated.replaceWithData (bytes.getData(), bytes.getSize());
    }

    using Failure = ArchiveDatabase::OpenFailure;
    struct Case
    {
        juce::File file;
        const char* says;
        Failure why; // only damaged and foreign files are offered to be moved aside
    };
    const Case cases[] = {
        { garbage, "damaged or no archive database", Failure::damaged },
        { foreign, "another program", Failure::foreign },
        { newer, "newer version", Failure::newer },
        { truncated, "damaged or no archive database", Failure::damaged },
        { folder, "is a folder", Failure::other },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock before;
        c.file.loadFileAsData (before);
        SoundArchive other;
        const auto r = other.open (c.file);
        ASSERT_TRUE (r.failed()) << c.file.getFileName();
        EXPECT_TRUE (r.getErrorMessage().contains (c.says)) << r.getErrorMessage();
        EXPECT_TRUE (r.getErrorMessage().contains (c.file.getFullPathName())) << r.getErrorMessage();
        EXPECT_FALSE (other.isOpen());
        EXPECT_EQ (other.getOpenFailure(), c.why) << c.file.getFileName();
        juce::MemoryBlock after;
        c.file.loadFileAsData (after);
        EXPECT_EQ (before, after) << c.file.getFileName();
        std::vector<SoundArchive::Sound> none;
        EXPECT_TRUE (other.search (ArchiveQuery(), {}, none).failed());
    }
}

TEST_F (Archive, ADamagedFileMovedAsideMakesRoomForANewArchiveAndIsKept)
{
    const auto file = folder.getChildFile ("data/archive.sqlite");
    file.getParentDirectory().createDirectory();
    const auto damaged = juce::String::repeatedString ("not a database ", 400);
    file.replaceWithText (damaged);

    SoundArchive other;
    ASSERT_TRUE (other.open (file).failed());
    ASSERT_EQ (other.getOpenFailure(), ArchiveDatabase::OpenFailure::damaged);
    file.getSiblingFile ("archive.sqlite-wal").replaceWithText ("old journal");
    juce::File movedTo;
    ASSERT_TRUE (ArchiveDatabase::moveAside (file, movedTo).wasOk());
    EXPECT_TRUE (movedTo.getFileName().startsWith ("archive.sqlite.damaged-")) << movedTo.getFileName();
    EXPECT_EQ (movedTo.loadFileAsString(), damaged) << "the old file is kept as it was";
    EXPECT_EQ (movedTo.getSiblingFile (movedTo.getFileName() + "-wal").loadFileAsString(), "old journal")
        << "its journal goes with it, so the new archive does not read it";
    EXPECT_FALSE (file.getSiblingFile ("archive.sqlite-wal").exists());

    ASSERT_TRUE (other.open (file).wasOk());
    EXPECT_EQ (other.getOpenFailure(), ArchiveDatabase::OpenFailure::none);
    SoundArchive::Stats empty;
    ASSERT_TRUE (other.getStats (empty).wasOk());
    EXPECT_EQ (empty.sounds, 0);

    // A second move in the same second does not overwrite the first.
    other.close();
    file.replaceWithText (damaged);
    juce::File second;
    ASSERT_TRUE (ArchiveDatabase::moveAside (file, second).wasOk());
    EXPECT_NE (second, movedTo);
    EXPECT_TRUE (movedTo.existsAsFile() && second.existsAsFile());
}
