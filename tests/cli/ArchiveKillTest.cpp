// An "archive add" killed at random points leaves a database that opens, passes SQLite's
// integrity check and holds only whole files: every source with all its occurrences, the
// counts and the full-text rows matching them.
#include "TempHome.h"
#include "archive/SoundArchive.h"
#include "data/LibraryData.h"
#include "file/LibraryFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{
juce::String single (sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // When the statement cannot be prepared, for instance because a table does not exist, the
    // pointer stays null and the caller gets "(no row)". That matches none of the expected values,
    // so an SQL error shows up as a failed comparison.
    sqlite3_prepare_v2 (db, sql, -1, &statement, nullptr);
    juce::String value = "(no row)";
    if (statement != nullptr && sqlite3_step (statement) == SQLITE_ROW)
        value = juce::String::fromUTF8 ((const char*) sqlite3_column_text (statement, 0));
    sqlite3_finalize (statement);
    return value;
}
} // namespace

TEST (ArchiveKill, AKilledAddLeavesAConsistentDatabase)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    const auto bank = dir.getChildFile ("bank");
    bank.createDirectory();
    constexpr int files = 24;
    auto library = std::make_unique<v58314_data::LibraryData>();
    for (int f = 0; f < files; ++f)
    {
        for (int slot = 0; slot < v58314_data::LibraryData::programCount; ++slot)
        {
            auto& program = library->getProgram (slot);
            juce::MemoryBlock bytes (program.getBytes(), v58314_data::ProgramData::size);
            // 24 files of 500 slots make 12000 programs but only 3000 different sounds, each in
            // four files: file 7, slot 10 gives 3510 % 3000 = 510, as does file 1, slot 10. The
            // number goes into bytes 600 and 601, low byte first (510 becomes FE 01), so the
            // sounds differ in data and not only in name.
            const int sound = (f * 500 + slot) % 3000;
            bytes[600] = (char) (sound & 0xff);
            bytes[601] = (char) (sound >> 8);
            program.setBytes (bytes);
            program.setName ("Sound " + juce::String (sound));
        }
        ASSERT_EQ (
            v58314_file::LibraryFileWriter (*library).write (bank.getChildFile ("b" + juce::String (f) + ".brsnlib")),
            0);
    }
    const auto db = dir.getChildFile ("db.sqlite");

    juce::Random random;
    // Read before the first nextInt, since drawing numbers moves the seed on.
    const auto seed = random.getSeed();
    for (int round = 0; round < 6; ++round)
    {
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (
            juce::StringArray{ BRSN_CLI, "archive", "add", bank.getFullPathName(), "--archive", db.getFullPathName() },
            0));
        // Waits 30 to 429 ms. The database is kept between rounds, so later kills hit an archive
        // that is already partly filled.
        juce::Thread::sleep (30 + random.nextInt (400));
        child.kill();
        // The child must be gone before the database is opened, or the checks could see a write
        // still under way.
        child.waitForProcessToFinish (10000);

        sqlite3* handle = nullptr;
        ASSERT_EQ (sqlite3_open (db.getFullPathName().toRawUTF8(), &handle), SQLITE_OK);
        EXPECT_EQ (single (handle, "PRAGMA integrity_check"), "ok") << "seed " << seed << " round " << round;
        // Whole files only, and every count and index row in step with them.
        EXPECT_EQ (single (handle, "SELECT count(*) FROM sources s WHERE"
                                   " (SELECT count(*) FROM occurrences o WHERE o.source_id = s.id) != 500"),
                   "0")
            << "seed " << seed;
        // SQLite yields 1 for a true comparison. The coalesce is needed while sounds is empty: sum
        // gives NULL there, and NULL = 0 is not 1.
        EXPECT_EQ (single (handle, "SELECT (SELECT coalesce(sum(occurrences), 0) FROM sounds)"
                                   " = (SELECT count(*) FROM occurrences)"),
                   "1");
        EXPECT_EQ (single (handle, "SELECT (SELECT count(*) FROM sounds) = (SELECT count(*) FROM sound_text)"), "1");
        EXPECT_EQ (single (handle, "SELECT (SELECT count(*) FROM sources) = (SELECT count(*) FROM source_text)"), "1");
        sqlite3_close (handle);
    }

    // A last add completes what the killed ones left.
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (
        juce::StringArray{ BRSN_CLI, "archive", "add", bank.getFullPathName(), "--archive", db.getFullPathName() }, 0));
    ASSERT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u);
    v58314_archive::SoundArchive archive;
    ASSERT_TRUE (archive.open (db).wasOk());
    v58314_archive::SoundArchive::Stats stats;
    ASSERT_TRUE (archive.getStats (stats).wasOk());
    // 24 files, 24 * 500 = 12000 occurrences and 3000 sounds: nothing lost or counted twice across
    // the rounds.
    EXPECT_EQ (stats.sources, files);
    EXPECT_EQ (stats.occurrences, files * 500);
    EXPECT_EQ (stats.sounds, 3000);
}
