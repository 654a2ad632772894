// Two archives (a studio's and a laptop's) merged into one, and snapshots taken while the
// archive is in use, with real SQLite files.
#include "archive/ArchiveMerge.h"
#include "ArchiveFixture.h"
#include "archive/ArchiveLists.h"
#include "archive/ArchiveSnapshot.h"
#include "archive/SqlStatement.h"
#include "data/SoundIdentity.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

using namespace v58314_archive;
using namespace v58314_data;
using brsn_test::makeProgram;

namespace
{
// Gives the first column of the first row as text. A query without rows gives a text of its own,
// so that it cannot be mistaken for an empty value.
juce::String value (SoundArchive& archive, const juce::String& sql)
{
    SqlStatement select (archive.getDatabase().getHandle(), sql.toRawUTF8());
    return select.step() ? select.getText (0) : juce::String ("(no row)");
}

// Returns void because ASSERT_TRUE needs that. A failure ends only this function; the calling test
// is marked as failed but runs on.
void exec (SoundArchive& archive, const juce::String& sql)
{
    const auto r = archive.getDatabase().exec (sql.toRawUTF8());
    ASSERT_TRUE (r.wasOk()) << sql << ": " << r.getErrorMessage();
}

// Everything an archive holds that a merge may change, as text.
juce::String dump (SoundArchive& archive)
{
    // Every query is ordered, so that two dumps can be compared as text. The records are read as
    // hex because a blob taken as text would end at its first zero byte, and rowid is named
    // because * leaves it out.
    static const char* const tables[] = {
        "SELECT * FROM sounds ORDER BY id",
        "SELECT sound_id, hex(record) FROM records ORDER BY sound_id",
        "SELECT * FROM sources ORDER BY id",
        "SELECT * FROM occurrences ORDER BY id",
        "SELECT * FROM sound_names ORDER BY sound_id, name",
        "SELECT * FROM tags ORDER BY sound_id, tag",
        "SELECT * FROM lists ORDER BY id",
        "SELECT * FROM list_entries ORDER BY list_id, position",
        "SELECT rowid, * FROM sound_text ORDER BY rowid",
        "SELECT rowid, * FROM sound_trigrams ORDER BY rowid",
        "SELECT rowid, * FROM source_text ORDER BY rowid",
    };
    juce::String text;
    for (const auto* sql : tables)
    {
        sqlite3_stmt* select = nullptr;
        // If a statement cannot be prepared, select stays null: the loop is skipped, and
        // sqlite3_finalize does nothing with a null pointer.
        sqlite3_prepare_v2 (archive.getDatabase().getHandle(), sql, -1, &select, nullptr);
        text << sql << "\n";
        while (select != nullptr && sqlite3_step (select) == SQLITE_ROW)
        {
            // A NULL comes out like an empty text, with nothing before the bar.
            for (int c = 0; c < sqlite3_column_count (select); ++c)
                text << juce::String::fromUTF8 ((const char*) sqlite3_column_text (select, c)) << "|";
            text << "\n";
        }
        sqlite3_finalize (select);
    }
    return text;
}

// The counts and the index rows agree with the rows they are kept for.
void expectConsistent (SoundArchive& archive)
{
    EXPECT_EQ (value (archive, "PRAGMA integrity_check"), "ok");
    // Without coalesce the sum over an empty table would be NULL, and the comparison NULL instead
    // of 1.
    EXPECT_EQ (value (archive, "SELECT (SELECT coalesce(sum(occurrences), 0) FROM sounds) ="
                               " (SELECT count(*) FROM occurrences)"),
               "1");
    // Checked sound by sound as well, since the totals can agree while two counts are wrong: 3 and
    // 1 add up like the true 2 and 2. The name occurrences stands for a column of sounds first and
    // for the table inside the subquery.
    EXPECT_EQ (value (archive, "SELECT count(*) FROM sounds s WHERE occurrences !="
                               " (SELECT count(*) FROM occurrences WHERE sound_id = s.id)"),
               "0");
    EXPECT_EQ (value (archive, "SELECT (SELECT count(*) FROM sounds) = (SELECT count(*) FROM sound_text)"), "1");
    EXPECT_EQ (value (archive, "SELECT (SELECT count(*) FROM sources) = (SELECT count(*) FROM source_text)"), "1");
    EXPECT_EQ (value (archive, "SELECT count(*) FROM sounds s WHERE NOT EXISTS"
                               " (SELECT 1 FROM records WHERE sound_id = s.id)"),
               "0");
    // This is a command to SQLite's full-text index, given as an insert into the column named like
    // the table. It adds no row; it fails when the index does not agree with its content, and exec
    // reports that.
    exec (archive, "INSERT INTO sound_text (sound_text) VALUES ('integrity-check');"
                   " INSERT INTO sound_trigrams (sound_trigrams) VALUES ('integrity-check')");
}

// The archive of the base class plays the studio's part and takes in what the laptop's holds. The
// static helpers take the archive to work on, so that a test can fill both sides the same way.
struct Merge : public brsn_test::Archive
{
    SoundArchive laptop;
    // Set while the fixture is constructed, so it relies on folder being there before SetUp runs;
    // base class members are initialised first.
    const juce::File laptopFile = folder.getChildFile ("laptop.sqlite");

    void SetUp() override
    {
        Archive::SetUp();
        ASSERT_TRUE (laptop.open (laptopFile).wasOk());
    }

    // Adds the programs as one source, in slots numbered from 0 in the order given. Without a
    // content text one is made from the path, so sources at different paths differ. Giving the
    // same path and content to both archives makes the same source, and the same path with other
    // content a changed one.
    static void add (SoundArchive& into, const juce::String& path, const std::vector<ProgramData>& programs,
                     const juce::String& content = {})
    {
        std::vector<SoundArchive::SlotProgram> slots;
        for (size_t i = 0; i < programs.size(); ++i)
            slots.push_back ({ (int) i, programs[i] });
        SoundArchive::Source source{ "library", path, content.isNotEmpty() ? content : path + " digest", 0,
                                     1700000000000 };
        SoundArchive::AddResult result;
        ASSERT_TRUE (into.add (source, slots, result).wasOk());
    }

    // Finds a sound by its digest, the one key that both archives share, as their ids are their
    // own. A sound that is not there gives 0, because the text for no row does not start with a
    // digit.
    static juce::int64 idIn (SoundArchive& in, const ProgramData& program)
    {
        return value (in, "SELECT id FROM sounds WHERE digest = '" + SoundIdentity::digest (program) + "'")
            .getLargeIntValue();
    }

    // A list made as the user makes one, then dated.
    static void makeList (SoundArchive& in, const juce::String& name, juce::int64 modified,
                          const std::vector<ProgramData>& programs)
    {
        ArchiveLists lists (in);
        juce::int64 id = 0;
        ASSERT_TRUE (lists.create (name, id).wasOk());
        std::vector<juce::int64> ids;
        for (const auto& program : programs)
            ids.push_back (idIn (in, program));
        ASSERT_TRUE (lists.addSounds (id, ids).wasOk());
        // Dated last, because creating the list and adding to it set the stamp themselves.
        exec (in, "UPDATE lists SET modified = " + juce::String (modified) + " WHERE id = " + juce::String (id));
    }

    // The merge of the laptop's archive into the studio's; the laptop's is closed first,
    // as a snapshot carried over would be.
    ArchiveMerge::Report merge()
    {
        // After this a test can no longer read from laptop, so ids and values from there have to
        // be fetched before the merge.
        laptop.close();
        ArchiveMerge::Report report;
        ArchiveMerge::Failure failure;
        // Success has to show in both the result and the failure value. The checks are EXPECTs
        // because this function returns the report.
        const auto r = ArchiveMerge::merge (archive, laptopFile, report, failure);
        EXPECT_TRUE (r.wasOk()) << r.getErrorMessage();
        EXPECT_EQ (failure, ArchiveMerge::Failure::none);
        return report;
    }

    // Looks the list up by name in any case, as a merge may have changed the spelling. A list that
    // does not exist gives the same empty result as one without entries.
    std::vector<juce::String> listEntries (const juce::String& name)
    {
        std::vector<juce::String> names;
        SqlStatement select (archive.getDatabase().getHandle(),
                             "SELECT s.name FROM list_entries e JOIN sounds s ON s.id = e.sound_id"
                             " JOIN lists l ON l.id = e.list_id WHERE l.name = ? COLLATE NOCASE ORDER BY e.position");
        select.bind (1, name);
        while (select.step())
            names.push_back (select.getText (0));
        return names;
    }

    // The counts in the tests rest on these being four different sounds, no two with the same
    // digest.
    const ProgramData pad = makeProgram ("Warm Pad", 4, 2, 1, 0, 1);
    const ProgramData bass = makeProgram ("Deep Bass", 3, 0, 2, 1, 2);
    const ProgramData lead = makeProgram ("Solo Lead", 2, 2, 2, 0, 3);
    const ProgramData bell = makeProgram ("Glass Bell", 1, 1, 1, 2, 4);
};
} // namespace

// The same sound under other names and in other sources is one sound afterwards, with
// every occurrence and name of both; a source both hold brings nothing twice.
TEST_F (Merge, OverlappingSoundsComeInOnceWithTheirOccurrencesSourcesAndNames)
{
    // The studio starts with two sounds, two sources and four occurrences. Of the laptop's three
    // sources the first is known here; the other two bring two and three occurrences.
    add (archive, "/studio/Live.brsnlib", { pad, bass });
    add (archive, "/shared/Factory.brsnlib", { bass, pad }, "factory v1");
    auto padOnLaptop = pad;
    // The name is no part of what makes a sound: renamed, this is still the studio's pad, which
    // only gains a second name.
    padOnLaptop.setName ("Laptop Pad");
    add (laptop, "/shared/Factory.brsnlib", { bass, pad }, "factory v1");   // the same file
    add (laptop, "/shared/Factory.brsnlib", { bass, lead }, "factory v2");  // changed since
    add (laptop, "/home/me/Sketches.brsnlib", { padOnLaptop, lead, bell }); // a name ours has not
    ASSERT_TRUE (laptop.addTags (idIn (laptop, bell), { "shiny" }).wasOk());

    const auto report = merge();
    EXPECT_EQ (report.newSounds, 2); // lead, bell
    EXPECT_EQ (report.knownSounds, 2);
    EXPECT_EQ (report.newSources, 2);
    EXPECT_EQ (report.knownSources, 1);
    EXPECT_EQ (report.newOccurrences, 5);
    EXPECT_EQ (report.newNames, 3); // "Laptop Pad", and the new sounds' own
    EXPECT_EQ (report.newTags, 1);
    EXPECT_EQ (stats().sounds, 4);
    // The two sources held before and two new ones. The changed Factory file counts beside the
    // earlier one although the path is the same. Likewise the four occurrences and the five new
    // ones make nine.
    EXPECT_EQ (stats().sources, 4);
    EXPECT_EQ (stats().occurrences, 9);

    SoundArchive::Sound merged;
    ASSERT_TRUE (archive.getSound (idIn (archive, pad), merged));
    EXPECT_EQ (merged.name, "Warm Pad") << "the name first found here stays";
    // Once in Live, once in the Factory file both sides hold, which must not count twice, and once
    // in Sketches.
    EXPECT_EQ (merged.occurrences, 3);
    const auto places = archive.getOccurrences (merged.id);
    ASSERT_EQ (places.size(), 3u);
    EXPECT_EQ (places[2].path, "/home/me/Sketches.brsnlib");
    EXPECT_EQ (places[2].name, "Laptop Pad");
    EXPECT_EQ (places[2].slot, 0);
    ProgramData record;
    // The record has to come in with the sound: its digest, worked out anew from the program read
    // back, must be the one it had on the laptop.
    ASSERT_TRUE (archive.getProgram (idIn (archive, bell), record));
    EXPECT_EQ (SoundIdentity::digest (record), SoundIdentity::digest (bell));

    // Found by the names, tags and sources that came in.
    EXPECT_EQ (brsn_test::namesOf (find ("laptop")), std::vector<juce::String>{ "Warm Pad" });
    EXPECT_EQ (brsn_test::namesOf (find ("tag:shiny")), std::vector<juce::String>{ "Glass Bell" });
    EXPECT_EQ (brsn_test::namesOf (find ("sketches")),
               (std::vector<juce::String>{ "Glass Bell", "Solo Lead", "Warm Pad" }));
    expectConsistent (archive);

    // Again: nothing changes.
    const auto before = dump (archive);
    // The laptop's file is unchanged, so all four of its sounds are known by now and the dump must
    // match to the last row, ids included.
    const auto again = merge();
    EXPECT_EQ (again.newSounds + again.newSources + again.newOccurrences + again.newNames + again.newTags, 0);
    EXPECT_EQ (again.knownSounds, 4);
    EXPECT_EQ (dump (archive), before);
}

// Favourite, hidden, rating and comment of a sound both hold come from the side changed
// last (on a tie ours stay); tags are the union; the search finds what came in.
TEST_F (Merge, TheNewerUserDataWinsEitherWayAndTagsAreUnited)
{
    add (archive, "/studio/a.brsnlib", { pad, bass, lead, bell });
    add (laptop, "/laptop/a.brsnlib", { pad, bass, lead, bell });
    // One case for each way the choice can go. The outcome is written down and not worked out from
    // the times, so that the table states the rule itself.
    struct Case
    {
        ProgramData sound;
        juce::int64 ours, theirs; // when each side's user data last changed
        bool theirsWin;
    };
    const Case cases[] = {
        { pad, 2000, 1000, false },
        { bass, 1000, 2000, true },
        { lead, 1500, 1500, false },
        { bell, 0, 0, false }, // the same data on both: no conflict
    };
    for (const auto& c : cases)
    {
        const auto here = idIn (archive, c.sound), there = idIn (laptop, c.sound);
        // The bell gets no rating, comment or mark on either side, so it must count neither as
        // taken nor as kept.
        if (c.ours != 0)
        {
            ASSERT_TRUE (archive.setRating (here, 2).wasOk());
            ASSERT_TRUE (archive.setComment (here, "studio take").wasOk());
            ASSERT_TRUE (laptop.setRating (there, 5).wasOk());
            ASSERT_TRUE (laptop.setFavourite (there, true).wasOk());
            ASSERT_TRUE (laptop.setHidden (there, true).wasOk());
            ASSERT_TRUE (laptop.setComment (there, juce::String::fromUTF8 ("ラップトップの音")).wasOk());
        }
        ASSERT_TRUE (archive.addTags (here, { "warm" }).wasOk());
        ASSERT_TRUE (laptop.addTags (there, { "warm", "soft" }).wasOk());
        // The times are written after all other changes to the sound, so that no earlier call can
        // put its own time over them.
        exec (archive,
              "UPDATE sounds SET user_changed = " + juce::String (c.ours) + " WHERE id = " + juce::String (here));
        exec (laptop,
              "UPDATE sounds SET user_changed = " + juce::String (c.theirs) + " WHERE id = " + juce::String (there));
    }

    const auto report = merge();
    // Taken is the bass alone. Kept are the pad, which is newer here, and the lead, where the
    // times are equal.
    EXPECT_EQ (report.userDataTaken, 1);
    EXPECT_EQ (report.userDataKept, 2);
    // "warm" is on both sides already; "soft" is new for each of the four sounds, the ones whose
    // own data stays included.
    EXPECT_EQ (report.newTags, 4);
    for (const auto& c : cases)
    {
        SoundArchive::Sound sound;
        ASSERT_TRUE (archive.getSound (idIn (archive, c.sound), sound));
        const auto name = c.sound.getName();
        if (c.ours == 0)
            EXPECT_EQ (sound.rating, 0) << name;
        else
        {
            // The two sides were given different ratings, and only the laptop's was made favourite
            // and hidden. A mix of both sides would therefore show in one of these lines.
            EXPECT_EQ (sound.rating, c.theirsWin ? 5 : 2) << name;
            EXPECT_EQ (sound.favourite, c.theirsWin) << name;
            EXPECT_EQ (sound.hidden, c.theirsWin) << name;
            EXPECT_EQ (sound.comment, c.theirsWin ? juce::String::fromUTF8 ("ラップトップの音") : "studio take")
                << name;
        }
        EXPECT_EQ (sound.tags, (juce::StringArray{ "soft", "warm" })) << name;
        EXPECT_EQ (value (archive, "SELECT user_changed FROM sounds WHERE id = " + juce::String (sound.id)),
                   juce::String (juce::jmax (c.ours, c.theirs)))
            << name << ": the newer time stays with the data, so a merge back keeps it too";
    }
    // The full-text rows follow the comment that came in (the Japanese one inside its words).
    EXPECT_EQ (brsn_test::namesOf (find (juce::String::fromUTF8 ("ラップトップ hidden"))),
               std::vector<juce::String>{ "Deep Bass" });
    EXPECT_EQ (brsn_test::namesOf (find ("take")), (std::vector<juce::String>{ "Solo Lead", "Warm Pad" }));
    // All four sounds carry the tag, but the bass took over the laptop's hidden mark, and a search
    // without the word hidden leaves it out.
    EXPECT_EQ (find ("tag:soft").size(), 3u) << "the hidden one aside";
    expectConsistent (archive);

    const auto before = dump (archive);
    const auto again = merge();
    EXPECT_EQ (again.userDataTaken + again.newTags, 0);
    EXPECT_EQ (again.userDataKept, 2) << "the conflicts are still there, decided the same way";
    EXPECT_EQ (dump (archive), before);
}

// Lists by name in any case: one only the other has comes in, of one both have the newer
// wins whole, its entries as our sounds.
TEST_F (Merge, ListsComeInByNameAndTheNewerWinsWhole)
{
    // The laptop adds its sounds in another order, so the ids of the two archives need not agree.
    // List entries have to be carried over by sound, not by id.
    add (archive, "/studio/a.brsnlib", { pad, bass });
    add (laptop, "/laptop/a.brsnlib", { lead, pad, bell, bass });
    // The live list is newer on the laptop (200 against 100) and the album here (300 against 250).
    // Their names differ only in case, so they must meet as the same lists; the last two exist on
    // one side only.
    makeList (archive, "Live 2027", 100, { bass, pad });
    makeList (laptop, "LIVE 2027", 200, { lead, pad, lead });
    makeList (archive, "Album", 300, { pad });
    makeList (laptop, "album", 250, { bell, bass });
    makeList (laptop, "Sketches", 50, { bell });
    makeList (archive, "Studio only", 10, { bass });

    const auto report = merge();
    EXPECT_EQ (report.newLists, 1);
    EXPECT_EQ (report.listsTaken, 1);
    EXPECT_EQ (report.listsKept, 1);
    // In the order of ids: the list taken over keeps its old place and only changes its spelling,
    // while the new one comes last.
    EXPECT_EQ (value (archive, "SELECT group_concat(name, ', ') FROM (SELECT name FROM lists ORDER BY id)"),
               "LIVE 2027, Album, Studio only, Sketches");
    EXPECT_EQ (listEntries ("Live 2027"), (std::vector<juce::String>{ "Solo Lead", "Warm Pad", "Solo Lead" }));
    // The time comes with the entries. Were it set to the moment of the merge, this list would
    // look newer than the one it was taken from.
    EXPECT_EQ (value (archive, "SELECT modified FROM lists WHERE name = 'LIVE 2027'"), "200");
    EXPECT_EQ (listEntries ("Album"), std::vector<juce::String>{ "Warm Pad" });
    EXPECT_EQ (listEntries ("Sketches"), std::vector<juce::String>{ "Glass Bell" });
    EXPECT_EQ (listEntries ("Studio only"), std::vector<juce::String>{ "Deep Bass" });
    // A position as high as the number of entries means a gap: three entries at 0, 1 and 3 would
    // be counted here.
    EXPECT_EQ (value (archive, "SELECT count(*) FROM list_entries e WHERE position >="
                               " (SELECT count(*) FROM list_entries WHERE list_id = e.list_id)"),
               "0")
        << "positions stay 0..n-1";

    const auto before = dump (archive);
    const auto again = merge();
    EXPECT_EQ (again.newLists + again.listsTaken, 0);
    // Only the album still differs. The live list is the same on both sides now and counts neither
    // as taken nor as kept.
    EXPECT_EQ (again.listsKept, 1);
    EXPECT_EQ (dump (archive), before);
}

// What is wrong with the other file refuses the merge with the archive's texts, naming it;
// neither archive changes and no copy is left.
TEST_F (Merge, ABrokenForeignOrNewerOtherIsRefusedAndNothingChanges)
{
    add (archive, "/studio/a.brsnlib", { pad, bass });
    add (laptop, "/laptop/a.brsnlib", { lead, bell });
    // Closed before its file is copied below, because changes may stand in the write-ahead log
    // until the last connection closes.
    laptop.close();
    const auto garbage = folder.getChildFile ("garbage.sqlite");
    // 400 times 15 characters give 6000 bytes, so the file is refused for what it holds and not
    // for being short.
    garbage.replaceWithText (juce::String::repeatedString ("not a database ", 400));
    const auto foreign = folder.getChildFile ("foreign.sqlite");
    const auto newer = folder.getChildFile ("newer.sqlite");
    const auto forged = folder.getChildFile ("forged.sqlite");
    const auto empty = folder.getChildFile ("empty.sqlite");
    // SQLite opens a file of no bytes as a new, empty database without complaint, so the merge has
    // to refuse this one by itself.
    empty.create();
    {
        sqlite3* db = nullptr;
        sqlite3_open (foreign.getFullPathName().toRawUTF8(), &db);
        sqlite3_exec (db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close (db);
    }
    // Both files start as good copies of the laptop's archive and get one change each. The second
    // stays a sound database with the right tables; only comparing a record with its digest can
    // show what is wrong.
    for (const auto& [file, sql] : { std::pair{ newer, "PRAGMA user_version = 99" },
                                     // A record that is not the sound its digest names.
                                     std::pair{ forged, "UPDATE records SET record = zeroblob(1024)"
                                                        " WHERE sound_id = (SELECT max(id) FROM sounds)" } })
    {
        ASSERT_TRUE (laptopFile.copyFileTo (file));
        sqlite3* db = nullptr;
        sqlite3_open (file.getFullPathName().toRawUTF8(), &db);
        // Checked, because a statement that failed would leave a good archive, and the merge would
        // then rightly succeed.
        EXPECT_EQ (sqlite3_exec (db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close (db);
    }

    const auto before = dump (archive);
    const struct
    {
        juce::File file;
        const char* says;
    } cases[] = {
        { folder.getChildFile ("missing.sqlite"), "does not exist" },
        { garbage, "is damaged or no archive database" },
        { empty, "is damaged or no archive database" },
        { foreign, "is a database of another program" },
        { newer, "was written by a newer version of the librarian" },
        { forged, "is damaged or no archive database" },
    };
    for (const auto& c : cases)
    {
        // Read before the merge and compared afterwards byte by byte. For the missing file both
        // blocks stay empty.
        juce::MemoryBlock bytes;
        c.file.loadFileAsData (bytes);
        ArchiveMerge::Report report;
        ArchiveMerge::Failure failure;
        const auto r = ArchiveMerge::merge (archive, c.file, report, failure);
        ASSERT_TRUE (r.failed()) << c.file.getFileName();
        EXPECT_EQ (failure, ArchiveMerge::Failure::other) << c.file.getFileName();
        EXPECT_TRUE (r.getErrorMessage().contains (c.says)) << r.getErrorMessage();
        EXPECT_TRUE (r.getErrorMessage().contains (c.file.getFullPathName())) << r.getErrorMessage();
        EXPECT_EQ (report.newSounds, 0);
        juce::MemoryBlock after;
        c.file.loadFileAsData (after);
        EXPECT_EQ (after, bytes) << c.file.getFileName() << " is only read";
        // Compared after every case, so that the message names the file that left something
        // behind.
        EXPECT_EQ (dump (archive), before) << c.file.getFileName();
    }
    // Looks for the temporary copies a merge reads through; a refused merge has to remove its own
    // too.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.merging*").size(), 0);
    expectConsistent (archive);
}

// An archive of an older version, left by an add stopped part-way, is read through a copy
// brought to this version; the file itself stays as it was.
TEST_F (Merge, AnOlderOtherWithAStoppedAddIsReadThroughAMigratedCopy)
{
    add (archive, "/studio/a.brsnlib", { pad });
    add (laptop, "/laptop/a.brsnlib", { pad, bass });
    std::vector<SoundArchive::SlotProgram> slots{ { 0, lead }, { 1, bell } };
    SoundArchive::AddResult staged;
    // Staging stores the slots of a second file but does not yet make them sounds of the archive,
    // which is how an add stopped part-way leaves it.
    ASSERT_TRUE (laptop.stage ({ "library", "/laptop/b.brsnlib", "b", 0, 1700000000000 }, slots, staged).wasOk());
    laptop.close(); // without merging what it staged
    {
        sqlite3* db = nullptr;
        sqlite3_open (laptopFile.getFullPathName().toRawUTF8(), &db);
        // Takes the file back to version 4 by removing the list tables and the column that version
        // lacks. This goes through plain SQLite, since opening it as an archive would bring it up
        // to date again.
        EXPECT_EQ (sqlite3_exec (db,
                                 "DROP TABLE list_entries; DROP TABLE lists; ALTER TABLE sounds DROP COLUMN"
                                 " user_changed; PRAGMA user_version = 4",
                                 nullptr, nullptr, nullptr),
                   SQLITE_OK);
        sqlite3_close (db);
    }
    juce::MemoryBlock bytes;
    laptopFile.loadFileAsData (bytes);

    const auto report = merge();
    // The bass and the two staged sounds are new, the pad is known. Both laptop files come in with
    // two slots each, which makes four occurrences.
    EXPECT_EQ (report.newSounds, 3);
    EXPECT_EQ (report.newSources, 2);
    EXPECT_EQ (report.newOccurrences, 4);
    EXPECT_EQ (brsn_test::namesOf (find ("bell")), std::vector<juce::String>{ "Glass Bell" });
    expectConsistent (archive);
    juce::MemoryBlock after;
    laptopFile.loadFileAsData (after);
    // Bringing the file up to date and finishing the staged add would both have written to it, so
    // equal bytes show that a copy was used.
    EXPECT_EQ (after, bytes);
}

// A snapshot taken while another connection adds: the copy opens as an archive and holds
// the state of one moment (every source whole, every count and index row in step), the
// adds committed meanwhile not in it and not held up by it.
TEST_F (Merge, ASnapshotWhileAnAddRunsIsOneConsistentStateAndBlocksNoAdd)
{
    // Four sources of 50 programs each give the copy enough pages for many steps, and the fixed
    // start of 4 used in the bounds at the end.
    for (int f = 0; f < 4; ++f)
    {
        std::vector<ProgramData> programs;
        for (int i = 0; i < 50; ++i)
            programs.push_back (makeProgram ("Start " + juce::String (f * 50 + i), i % 5, 0, 0, 0, f * 50 + i));
        add (archive, "/start/" + juce::String (f) + ".brsnlib", programs);
    }
    std::atomic<int> begun{ 0 }, committed{ 0 }; // adds begun and committed
    std::atomic<bool> stop{ false }, addFailed{ false };
    std::thread adder (
        [&]
        {
            // A connection of its own on the same file, as a second running program would have.
            // The copy reads through the fixture's connection.
            SoundArchive writer;
            if (writer.open (folder.getChildFile ("archive.sqlite")).failed())
            {
                addFailed = true;
                return;
            }
            // The limit ends the thread even if stop is never set.
            for (int f = 0; f < 200 && !stop.load(); ++f)
            {
                std::vector<SoundArchive::SlotProgram> slots;
                // The arguments come round after 250 programs: the sixth add (f = 5) repeats those
                // of the first under new names, so the adds also meet programs like earlier ones.
                for (int i = 0; i < 50; ++i)
                    slots.push_back (
                        { i, makeProgram ("Added " + juce::String (f * 50 + i), i % 5, 1, 0, 0, (f * 50 + i) % 250) });
                SoundArchive::AddResult result;
                // Counted before the add, and committed after it, so begun is never behind
                // committed. The bounds below rest on this order.
                ++begun;
                if (writer
                        .add ({ "library", "/adds/" + juce::String (f) + ".brsnlib", juce::String (f), 0, 0 }, slots,
                              result)
                        .failed())
                    addFailed = true;
                ++committed;
            }
        });
    // Makes sure that the adds are under way before the copy begins.
    while (committed.load() < 2)
        std::this_thread::yield();

    const auto copy = folder.getChildFile ("copy.sqlite");
    int atFirstStep = -1, steps = 0;
    bool addedDuringCopy = false;
    ArchiveSnapshot::Options options;
    // Few pages at a time, so that the copy takes several steps and the callback runs while it is
    // still going on.
    options.pagesPerStep = 4;
    // Read before the copy starts: whatever is committed by now has to be in it, which gives the
    // lower bound.
    const auto before = committed.load();
    options.afterStep = [&] (int, int)
    {
        if (steps++ == 0)
        {
            // An add begun after this point cannot be in the copy, which gives the upper bound.
            atFirstStep = begun.load();
            // An add begun after the copy began commits while the copy holds its read snapshot.
            const auto deadline = juce::Time::getMillisecondCounter() + 20000;
            // With 7 adds begun at the first step, the eighth commit must belong to one begun
            // later. The deadline of 20 seconds lets a copy that holds up the adds fail the test
            // instead of hanging it.
            while (committed.load() < atFirstStep + 1 && juce::Time::getMillisecondCounter() < deadline)
                std::this_thread::yield();
            addedDuringCopy = committed.load() >= atFirstStep + 1;
        }
    };
    ArchiveSnapshot::Failure failure;
    const auto r = ArchiveSnapshot::write (archive.getDatabase().getHandle(), copy, options, failure);
    // Stopped and joined before the first ASSERT, which may leave the test at once: destroying a
    // std::thread that is still joinable ends the whole program.
    stop = true;
    adder.join();
    ASSERT_TRUE (r.wasOk()) << r.getErrorMessage();
    EXPECT_GT (steps, 3) << "copied in several steps";
    EXPECT_TRUE (addedDuringCopy) << "an add committed while the copy ran";
    EXPECT_FALSE (addFailed.load());

    // One file, no journal beside it and no temporary left; the archive's WAL is not in it.
    for (const char* suffix : { "-wal", "-shm", "-journal" })
        EXPECT_FALSE (copy.getSiblingFile (copy.getFileName() + suffix).exists()) << suffix;
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.partial*").size(), 0);
    juce::MemoryBlock header;
    copy.loadFileAsData (header);
    // Guards the access to byte 18, where an SQLite file keeps its write version: 1 for a rollback
    // journal, 2 for WAL. It is read before the copy is opened below, so it shows the file as the
    // snapshot left it.
    ASSERT_GT (header.getSize(), 20u);
    EXPECT_EQ ((int) header[18], 1) << "rollback journal, not WAL";

    SoundArchive snapshot;
    ASSERT_TRUE (snapshot.open (copy).wasOk());
    SoundArchive::Stats s;
    ASSERT_TRUE (snapshot.getStats (s).wasOk());
    // With 3 adds committed before the copy and 5 begun by its first step, between 7 and 9 sources
    // are right. The exact number depends on timing.
    EXPECT_GE (s.sources, 4 + before);
    EXPECT_LE (s.sources, 4 + atFirstStep) << "the state when the copy began, not a later one";
    // Each source has 50 programs, so any other number would mean an add copied half-way.
    EXPECT_EQ (s.occurrences, s.sources * 50);
    expectConsistent (snapshot);
}

TEST_F (Merge, ASnapshotReplacesNothingUnlessAskedAndLeavesNoHalfFile)
{
    add (archive, "/studio/a.brsnlib", { pad, bass });
    const auto target = folder.getChildFile ("snap.sqlite");
    // Plain text, so that any write to the file shows at once.
    target.replaceWithText ("an earlier file");
    ArchiveSnapshot::Failure failure;
    auto* db = archive.getDatabase().getHandle();
    auto r = ArchiveSnapshot::write (db, target, {}, failure);
    EXPECT_TRUE (r.failed());
    EXPECT_EQ (failure, ArchiveSnapshot::Failure::targetExists);
    EXPECT_TRUE (r.getErrorMessage().contains ("exists already")) << r.getErrorMessage();
    EXPECT_EQ (target.loadFileAsString(), "an earlier file");

    ArchiveSnapshot::Options replace;
    replace.replace = true;
    // Not over the archive itself, nor over a database in use, nor into a folder.
    EXPECT_TRUE (ArchiveSnapshot::write (db, archive.getFile(), replace, failure).failed());
    // Leave to replace does not reach as far as the archive being copied.
    EXPECT_EQ (failure, ArchiveSnapshot::Failure::targetExists);
    const auto inUse = folder.getChildFile ("used.sqlite");
    inUse.replaceWithText ("x");
    // The -wal file beside it is what marks a database as in use; neither file needs real content
    // for that.
    inUse.getSiblingFile ("used.sqlite-wal").replaceWithText ("x");
    r = ArchiveSnapshot::write (db, inUse, replace, failure);
    EXPECT_TRUE (r.getErrorMessage().contains ("in use")) << r.getErrorMessage();
    EXPECT_TRUE (ArchiveSnapshot::write (db, folder, replace, failure).failed());
    // A folder that cannot be written to: the copy is not even begun.
    r = ArchiveSnapshot::write (db, juce::File ("/proc/snap.sqlite"), {}, failure);
    // Uses /proc, where Linux lets no file be created whatever rights the test runs with. The
    // failure value tells this apart from a target that exists.
    EXPECT_EQ (failure, ArchiveSnapshot::Failure::target) << r.getErrorMessage();

    // The target still holds the text from the start, so this replaces a real file and must leave
    // no temporary beside it.
    r = ArchiveSnapshot::write (db, target, replace, failure);
    ASSERT_TRUE (r.wasOk()) << r.getErrorMessage();
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.partial*").size(), 0);
    struct stat mode;
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &mode), 0);
    // The mask keeps the permission bits only; 0600 lets the owner read and write and nobody else.
    EXPECT_EQ (mode.st_mode & 0777, 0600u) << "private, as the archive is";
    SoundArchive copy;
    ASSERT_TRUE (copy.open (target).wasOk());
    // The copy holds every row the archive does, index rows and ids included.
    EXPECT_EQ (dump (copy), dump (archive));
}
