// "brisane-cli archive similar": the nearest sounds with their distance, as the search's
// columns, and its failures with their numbers and exit statuses.
#include "TempHome.h"
#include "data/LibraryData.h"
#include "file/LibraryFile.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
// The unnamed namespace keeps this type local, so a struct of the same name with other fields can
// exist in another test file.
struct Run
{
    // Is -1 when the program could not be started; json is then void.
    int exitCode;
    juce::var json;
};

// Blocks until the command has ended. stderr is not captured, so failures are read from the JSON
// on stdout.
Run archiveCli (const juce::File& archive, juce::StringArray args)
{
    args.insert (0, BRSN_CLI);
    args.insert (1, "archive");
    args.addArray ({ "--archive", archive.getFullPathName(), "--json" });
    juce::ChildProcess process;
    if (!process.start (args, juce::ChildProcess::wantStdOut))
        return { -1, {} };
    // The output is drained before the wait, since a child whose pipe is full would block and not
    // end.
    const auto out = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);
    return { (int) process.getExitCode(), juce::JSON::parse (out) };
}

v58314_data::ProgramData sound (const juce::String& name, std::initializer_list<std::pair<int, int>> bytes)
{
    v58314_data::ProgramData p;
    juce::MemoryBlock block (p.getBytes(), v58314_data::ProgramData::size);
    block[600] = 1;  // none is the init program,
    block[45] = 100; // which is this byte's 100 steps from all of them
    // Applied after the shared bytes, so a pair can override them.
    for (const auto& [offset, value] : bytes)
        block[(size_t) offset] = (char) value;
    p.setBytes (block);
    // setBytes replaces the whole block, so the name has to be set afterwards.
    p.setName (name);
    return p;
}
} // namespace

TEST (ArchiveSimilarCli, ListsTheNearestSoundsWithTheirDistance)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    const auto db = dir.getChildFile ("db.sqlite");
    {
        auto library = std::make_unique<v58314_data::LibraryData>();
        const std::vector<v58314_data::ProgramData> programs{
            sound ("Base", {}),
            sound ("Other Mode", { { 21, 1 } }),   // the voice mode: 1020
            sound ("Two Steps", { { 40, 2 } }),    // an unknown byte: 2
            sound ("Other Wave", { { 22, 0 } }),   // wave 1: 510
            sound ("Same Params", { { 601, 5 } }), // only the sequence differs: 0
            sound ("Hidden Near", { { 41, 1 } }),  // 1, but hidden
        };
        // Six of the 500 slots are filled; the rest keep the init program.
        for (size_t i = 0; i < programs.size(); ++i)
            library->getProgram ((int) i) = programs[i];
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (dir.getChildFile ("bank.brsnlib")), 0);
    }
    ASSERT_EQ (archiveCli (db, { "add", dir.getChildFile ("bank.brsnlib").getFullPathName() }).exitCode, 0);
    // IDs are looked up by name rather than assumed. The search runs while no sound is hidden yet,
    // so Hidden Near gets its entry too.
    std::map<juce::String, juce::String> ids;
    const auto all = archiveCli (db, { "search", "" }).json["results"];
    for (int i = 0; i < all.size(); ++i)
        ids[all[i]["name"].toString()] = all[i]["id"].toString();
    ASSERT_EQ (archiveCli (db, { "set", ids["Hidden Near"], "--hidden", "on" }).exitCode, 0);

    auto r = archiveCli (db, { "similar", ids["Base"] });
    ASSERT_EQ (r.exitCode, 0);
    EXPECT_EQ (r.json["sound"]["name"].toString(), "Base");
    const auto results = r.json["results"];
    // The init program of the other 494 slots is a sound too.
    const std::vector<std::pair<juce::String, int>> expected{
        { "Same Params", 0 }, { "Two Steps", 2 }, { "Init Program", 100 }, { "Other Wave", 510 }, { "Other Mode", 1020 }
    };
    // Seven different sounds, less Base itself and the hidden one, leave five. The assertion ends
    // the test before the loop could index past the results.
    ASSERT_EQ (results.size(), (int) expected.size());
    for (int i = 0; i < (int) expected.size(); ++i)
    {
        EXPECT_EQ (results[i]["name"].toString(), expected[(size_t) i].first) << i;
        EXPECT_EQ ((int) results[i]["distance"], expected[(size_t) i].second) << i;
        EXPECT_EQ (results[i]["mode"].toString().isNotEmpty(), true) << "the search's columns";
    }
    EXPECT_GT ((int) r.json["maximumDistance"], 1020);

    // With hidden sounds let in, distance 1 comes between 0 and 2, so Two Steps falls outside the
    // limit of two.
    r = archiveCli (db, { "similar", ids["Base"], "--limit", "2", "--hidden" });
    ASSERT_EQ (r.json["results"].size(), 2);
    EXPECT_EQ (r.json["results"][0]["name"].toString(), "Same Params");
    EXPECT_EQ (r.json["results"][1]["name"].toString(), "Hidden Near");

    // No such sound: error 2, exit 1; wrong usage: error 1, exit 1; no archive there: 400, exit 5.
    struct Failure
    {
        juce::StringArray args;
        int error, exitCode;
    };
    // 999 is a well-formed ID that no sound has, while x is no ID at all. Limits of 0 and 501 are
    // refused. In the last entry archiveCli's own switches directly follow --limit, which has no
    // value.
    const std::vector<Failure> failures{
        { { "similar", "999" }, 2, 1 },
        { { "similar", "x" }, 1, 1 },
        { { "similar" }, 1, 1 },
        { { "similar", ids["Base"], "--limit", "0" }, 1, 1 },
        { { "similar", ids["Base"], "--limit", "501" }, 1, 1 },
        { { "similar", ids["Base"], "--limit" }, 1, 1 },
    };
    for (const auto& f : failures)
    {
        r = archiveCli (db, f.args);
        EXPECT_EQ (r.exitCode, f.exitCode) << f.args.joinIntoString (" ");
        EXPECT_EQ ((int) r.json["error"], f.error) << f.args.joinIntoString (" ");
    }
    // Text in place of a database: the file exists, but it cannot be used as an archive.
    const auto garbage = dir.getChildFile ("garbage.sqlite");
    garbage.replaceWithText (juce::String::repeatedString ("garbage ", 1000));
    r = archiveCli (garbage, { "similar", "1" });
    EXPECT_EQ (r.exitCode, 5);
    EXPECT_EQ ((int) r.json["error"], 400);
}
