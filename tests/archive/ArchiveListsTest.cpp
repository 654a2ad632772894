/*
 * Tests named, ordered lists of sounds by changing them through ArchiveLists and reading the
 * result back. Every test starts with a new fixture, whose helpers fill a list by sound names and
 * read it in two ways: through ArchiveLists, and straight from the list_entries table, where a gap
 * in the numbering would show. Positions count from 0 in the calls but from 1 in the error texts.
 * Refused changes matter as much as accepted ones: a call that fails has to leave the list as it
 * was.
 */
#include "archive/ArchiveLists.h"
#include "ArchiveFixture.h"
#include "archive/SqlStatement.h"

namespace brsn_test
{
using v58314_archive::ArchiveLists;

namespace
{
struct Lists : public Search
{
    // Held by pointer so that it can be made in SetUp, once the base class has set up the archive
    // it works on.
    std::unique_ptr<ArchiveLists> lists;

    void SetUp() override
    {
        Search::SetUp();
        lists = std::make_unique<ArchiveLists> (archive);
    }

    // Makes a list and fills it by sound names, which idOf turns into ids. It checks with EXPECT
    // because ASSERT only compiles in a function that returns void; after a failure the test goes
    // on with the id it has.
    juce::int64 make (const juce::String& name, const std::vector<juce::String>& sounds = {})
    {
        juce::int64 id = 0;
        EXPECT_TRUE (lists->create (name, id).wasOk()) << name;
        std::vector<juce::int64> ids;
        for (const auto& s : sounds)
            ids.push_back (idOf (s));
        // Without sounds the list is left empty, as the tests that only need a name want it.
        if (!ids.empty())
        {
            EXPECT_TRUE (lists->addSounds (id, ids).wasOk());
        }
        return id;
    }

    std::vector<juce::String> namesIn (juce::int64 id)
    {
        std::vector<SoundArchive::Sound> sounds;
        EXPECT_TRUE (lists->getSounds (id, sounds).wasOk());
        return namesOf (sounds);
    }

    // Joins name and entry count, so that one comparison checks both: a list "Live 2027" with six
    // entries reads "Live 2027 6".
    std::vector<juce::String> listNames (const std::vector<ArchiveLists::List>& all)
    {
        std::vector<juce::String> names;
        for (const auto& l : all)
            names.push_back (l.name + " " + juce::String (l.count));
        return names;
    }

    // The positions as stored: 0..n-1 with no gaps.
    std::vector<juce::int64> storedPositions (juce::int64 id)
    {
        // Reads the table itself because namesIn shows only the order: it would give the same
        // names for positions 0, 1, 2 as for 0, 2, 5.
        v58314_archive::SqlStatement select (archive.getDatabase().getHandle(),
                                             "SELECT position FROM list_entries WHERE list_id = ? ORDER BY position");
        select.bind (1, id);
        std::vector<juce::int64> positions;
        while (select.step())
            positions.push_back (select.getInt (0));
        return positions;
    }
};

using Names = std::vector<juce::String>;
} // namespace

TEST_F (Lists, KeepTheirOrderAndASoundStandsInManyAndTwiceInOne)
{
    const auto live = make ("Live 2027", { "Deep Bass", "Warm Pad", "E.Piano 1" });
    const auto pads = make ("Pads for the album", { "Pad Lush", "Warm Pad" });
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Warm Pad", "E.Piano 1" }));

    // At a position, and the same sound again.
    ASSERT_TRUE (lists->addSounds (live, { idOf ("Arp Sparkle"), idOf ("Deep Bass") }, 1).wasOk());
    // The two sounds take positions 1 and 2 in the order given; Warm Pad moves from 1 to 3 and
    // E.Piano 1 from 2 to 4.
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Arp Sparkle", "Deep Bass", "Warm Pad", "E.Piano 1" }));
    EXPECT_EQ (storedPositions (live), (std::vector<juce::int64>{ 0, 1, 2, 3, 4 }));
    ASSERT_TRUE (lists->addSounds (live, { idOf ("Pad Lush") }, 5).wasOk()); // the end, by its position

    std::vector<ArchiveLists::List> all;
    ASSERT_TRUE (lists->getLists (all).wasOk());
    // Three sounds at first, two put in at position 1 and one at the end make six entries, the
    // second Deep Bass counted as well.
    EXPECT_EQ (listNames (all), (Names{ "Live 2027 6", "Pads for the album 2" }));
    ASSERT_TRUE (lists->listsContaining (idOf ("Warm Pad"), all).wasOk());
    EXPECT_EQ (listNames (all), (Names{ "Live 2027 6", "Pads for the album 2" }));
    ASSERT_TRUE (lists->listsContaining (idOf ("Deep Bass"), all).wasOk());
    EXPECT_EQ (listNames (all), (Names{ "Live 2027 6" })) << "a sound twice in a list is in it once";
    // The vector still holds the list found before, so an empty result also shows that the call
    // replaces what it is given.
    ASSERT_TRUE (lists->listsContaining (idOf ("warm lead"), all).wasOk());
    EXPECT_TRUE (all.empty());

    // The rows are the results table's: the user's data comes with them.
    std::vector<SoundArchive::Sound> sounds;
    ASSERT_TRUE (lists->getSounds (live, sounds).wasOk());
    EXPECT_TRUE (sounds[0].favourite);
    EXPECT_EQ (sounds[0].rating, 4);
    EXPECT_EQ (sounds[1].tags, (juce::StringArray{ "bell", "bright", "keys" }));
    EXPECT_EQ (namesIn (pads), (Names{ "Pad Lush", "Warm Pad" }));
}

TEST_F (Lists, EveryChangeStampsTheListAndAFailedOneChangesNothing)
{
    const auto live = make ("Live", { "Deep Bass", "Warm Pad" });
    ArchiveLists::List before, after;
    ASSERT_TRUE (lists->getList (live, before));
    // Each change builds on the one before: Pad Lush joins as third, Deep Bass moves from 0 to 2,
    // then position 1, by now Pad Lush, goes. Warm Pad and Deep Bass remain, in that order.
    const auto changes = std::vector<std::function<juce::Result()>>{
        [&] { return lists->addSounds (live, { idOf ("Pad Lush") }); },
        [&] { return lists->move (live, 0, 2); },
        [&] { return lists->removeEntries (live, { 1 }); },
        [&] { return lists->rename (live, "Live Set"); },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        // The stamps must be strictly greater, so the clock has to move on between two changes.
        juce::Thread::sleep (3);
        ASSERT_TRUE (changes[i]().wasOk()) << i;
        ASSERT_TRUE (lists->getList (live, after));
        EXPECT_GT (after.modified, before.modified) << i;
        EXPECT_EQ (after.created, before.created) << i;
        // Each stamp is compared with that of the change before it. After the loop this holds the
        // last one, which the refused changes below must leave alone.
        before = after;
    }
    EXPECT_EQ (namesIn (live), (Names{ "Warm Pad", "Deep Bass" }));

    // Refused: nothing changes, not even the stamp.
    struct Case
    {
        const char* what;
        std::function<juce::Result()> change;
        const char* message;
    };
    // The list has two entries here, at 0 and 1. The texts count from 1, so adding at 3 is refused
    // as position 4 and removing 2 as position 3. Where a valid part comes with a bad one, as Pad
    // Lush with 9999, the valid part must not stay behind either.
    const Case refused[] = {
        { "a sound that is not there",
          [&] {
              return lists->addSounds (live, { idOf ("Pad Lush"), 9999 });
          },
          "There is no sound 9999" },
        { "past the end", [&] { return lists->addSounds (live, { idOf ("Pad Lush") }, 3); }, "no position 4" },
        { "a position not there",
          [&] {
              return lists->removeEntries (live, { 0, 2 });
          },
          "no position 3" },
        { "a move past the end", [&] { return lists->move (live, 0, 2); }, "positions go from 1 to 2" },
        { "an order that leaves one out",
          [&] {
              return lists->reorder (live, { 1, 1 });
          },
          "every position" },
        { "an order too short", [&] { return lists->reorder (live, { 0 }); }, "every position" },
        { "no such list", [&] { return lists->addSounds (live + 10, { idOf ("Pad Lush") }); }, "no list" },
    };
    for (const auto& c : refused)
    {
        const auto r = c.change();
        EXPECT_TRUE (r.failed()) << c.what;
        EXPECT_TRUE (r.getErrorMessage().contains (c.message)) << c.what << ": " << r.getErrorMessage();
        ASSERT_TRUE (lists->getList (live, after));
        EXPECT_EQ (after.modified, before.modified) << c.what;
        EXPECT_EQ (namesIn (live), (Names{ "Warm Pad", "Deep Bass" })) << c.what;
    }
}

TEST_F (Lists, NamesAreUniqueInAnyCase)
{
    const auto live = make ("Live 2027");
    juce::int64 id = 0;
    // Neither case nor blanks around the name make it a different one.
    for (const char* taken : { "live 2027", "  LIVE 2027 " })
    {
        const auto r = lists->create (taken, id);
        EXPECT_TRUE (r.failed()) << taken;
        EXPECT_TRUE (r.getErrorMessage().contains ("already")) << r.getErrorMessage();
    }
    EXPECT_TRUE (lists->create ("   ", id).failed());
    EXPECT_TRUE (lists->create (juce::String::repeatedString ("x", 101), id).failed());

    const auto pads = make ("Pads");
    EXPECT_TRUE (lists->rename (pads, "LIVE 2027").failed()) << "another list's name";
    EXPECT_TRUE (lists->rename (pads, "").failed());
    // The check for a taken name has to leave out the list being renamed, or a change of case
    // would clash with itself.
    ASSERT_TRUE (lists->rename (live, "LIVE 2027").wasOk()) << "its own name in another case";
    ArchiveLists::List list;
    // The search ignores case but gives back the spelling as stored: "pads" finds "Pads".
    ASSERT_TRUE (lists->findList ("live 2027", list));
    EXPECT_EQ (list.id, live);
    EXPECT_EQ (list.name, "LIVE 2027");
    ASSERT_TRUE (lists->findList ("pads", list));
    EXPECT_EQ (list.name, "Pads");
}

TEST_F (Lists, DeletingAListDeletesNoSound)
{
    const auto live = make ("Live", { "Deep Bass", "Warm Pad", "Deep Bass" });
    const auto pads = make ("Pads", { "Warm Pad" });
    const auto before = stats();
    ASSERT_TRUE (lists->remove (live).wasOk());
    // A second removal finds no list and fails, so it does not pass as done.
    EXPECT_TRUE (lists->remove (live).failed());

    ArchiveLists::List list;
    EXPECT_FALSE (lists->getList (live, list));
    EXPECT_TRUE (storedPositions (live).empty()) << "its entries went with it";
    EXPECT_EQ (stats().sounds, before.sounds);
    EXPECT_EQ (stats().occurrences, before.occurrences);
    SoundArchive::Sound sound;
    EXPECT_TRUE (archive.getSound (idOf ("Deep Bass"), sound));
    EXPECT_EQ (namesIn (pads), (Names{ "Warm Pad" }));
    std::vector<juce::int64> ids;
    // A list that is gone is an error, not an empty list.
    EXPECT_TRUE (lists->getSoundIds (live, ids).failed());
}

TEST_F (Lists, ReorderAndRemoveKeepThePositionsDense)
{
    const auto live = make ("Live", { "Deep Bass", "Warm Pad", "E.Piano 1", "Pad Lush", "Arp Sparkle" });
    ASSERT_TRUE (lists->reorder (live, { 4, 3, 2, 1, 0 }).wasOk());
    EXPECT_EQ (namesIn (live), (Names{ "Arp Sparkle", "Pad Lush", "E.Piano 1", "Warm Pad", "Deep Bass" }));
    // From here the moves show which way the numbers run, which the reversal above cannot, being
    // its own inverse.
    ASSERT_TRUE (lists->move (live, 4, 0).wasOk());
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Arp Sparkle", "Pad Lush", "E.Piano 1", "Warm Pad" }));
    // The target is the position the entry has afterwards: Arp Sparkle leaves 1, Pad Lush and
    // E.Piano 1 close up, and it stands at 3.
    ASSERT_TRUE (lists->move (live, 1, 3).wasOk());
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Pad Lush", "E.Piano 1", "Arp Sparkle", "Warm Pad" }));
    // All positions mean the list before the call, and one given twice counts once: Arp Sparkle
    // (3) and Deep Bass (0) go, and the three left are numbered anew.
    ASSERT_TRUE (lists->removeEntries (live, { 3, 0, 3 }).wasOk());
    EXPECT_EQ (namesIn (live), (Names{ "Pad Lush", "E.Piano 1", "Warm Pad" }));
    EXPECT_EQ (storedPositions (live), (std::vector<juce::int64>{ 0, 1, 2 }));
}

TEST_F (Lists, ARestoreWritesTheListBackAsItWas)
{
    const auto live = make ("Live", { "Deep Bass", "Warm Pad" });
    ArchiveLists::State state;
    // The state is taken once and restored three times, so a restore must not depend on what
    // happened to the list since.
    ASSERT_TRUE (lists->getState (live, state).wasOk());
    ArchiveLists::List before;
    ASSERT_TRUE (lists->getList (live, before));

    // Deleted, then back under its id with its entries.
    ASSERT_TRUE (lists->remove (live).wasOk());
    ASSERT_TRUE (lists->restore (state).wasOk());
    ArchiveLists::List after;
    ASSERT_TRUE (lists->getList (live, after));
    EXPECT_EQ (after.name, "Live");
    EXPECT_EQ (after.created, before.created);
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Warm Pad" }));

    // Changed, then back over the change.
    ASSERT_TRUE (lists->rename (live, "Gig").wasOk());
    ASSERT_TRUE (lists->addSounds (live, { idOf ("Pad Lush") }, 0).wasOk());
    ASSERT_TRUE (lists->restore (state).wasOk());
    ASSERT_TRUE (lists->getList (live, after));
    EXPECT_EQ (after.name, "Live");
    EXPECT_EQ (namesIn (live), (Names{ "Deep Bass", "Warm Pad" }));

    // Its name taken by another list meanwhile: refused, the list stays as it is.
    ASSERT_TRUE (lists->rename (live, "Gig").wasOk());
    // Differs from the saved "Live" only in case, which is enough for a clash.
    make ("live");
    EXPECT_TRUE (lists->restore (state).failed());
    ASSERT_TRUE (lists->getList (live, after));
    EXPECT_EQ (after.name, "Gig");
}
} // namespace brsn_test
