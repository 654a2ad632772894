#include "archive/SimilarSounds.h"
#include "ArchiveFixture.h"

#include <algorithm>
#include <map>

namespace brsn_test
{
using v58314_archive::SimilarSounds;
using Match = SimilarSounds::Match;

namespace
{
ProgramData changed (const ProgramData& base, const juce::String& name, const std::vector<std::pair<int, int>>& bytes)
{
    juce::MemoryBlock block (base.getBytes(), (size_t) ProgramData::size);
    for (const auto& [offset, value] : bytes)
        block[(size_t) offset] = (char) value;
    ProgramData p;
    p.setBytes (block);
    p.setName (name);
    return p;
}

void sortNearestFirst (std::vector<Match>& matches)
{
    std::sort (matches.begin(), matches.end(),
               [] (const Match& a, const Match& b)
               { return a.distance != b.distance ? a.distance < b.distance : a.id < b.id; });
}
} // namespace

struct Similar : public Archive
{
    int sources = 0;

    void addSounds (SoundArchive& into, const std::vector<ProgramData>& programs, bool staged = false)
    {
        std::vector<SoundArchive::SlotProgram> slots;
        for (size_t i = 0; i < programs.size(); ++i)
            slots.push_back ({ (int) (i % 500), programs[i] });
        const auto path = "/music/bank" + juce::String (++sources) + ".brsnlib";
        SoundArchive::Source source{ "library", path, path + " digest", 0, 0 };
        SoundArchive::AddResult result;
        ASSERT_TRUE ((staged ? into.stage (source, slots, result) : into.add (source, slots, result)).wasOk());
        ASSERT_EQ (result.newSounds, (int) programs.size());
    }

    std::vector<Match> nearest (SimilarSounds& similar, juce::int64 id, int limit, bool includeHidden = false)
    {
        EXPECT_TRUE (similar.update().wasOk());
        std::vector<Match> matches;
        EXPECT_TRUE (similar.findNearest (id, { limit, includeHidden }, matches)) << id;
        return matches;
    }
};

// A sound with some bytes of its own, and sounds each a known way from it.
TEST_F (Similar, CraftedSoundsComeNearestFirstWithTheirDistance)
{
    // POLY, SAW/SAW, NOISE, equal temperament; a few unknown bytes in the middle of their range.
    const auto base = changed (
        ProgramData(), "Base",
        { { 21, 4 }, { 22, 2 }, { 28, 2 }, { 38, 0 }, { 122, 0 }, { 40, 100 }, { 60, 50 }, { 150, 7 }, { 16, 30 } });
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> bytes;
        int distance;
    };
    const std::vector<Case> cases{
        { "Sequence", { { 600, 9 } }, 0 },     // another sound, the same sound parameters
        { "Footer Only", { { 157, 77 } }, 0 }, // outside the sound parameters too
        { "One Step", { { 40, 101 } }, 1 },    // an unknown byte one step away
        { "Last Byte", { { 155, 3 } }, 3 },    // the last byte compared
        { "Few Unknown", { { 40, 90 }, { 60, 60 }, { 150, 0 } }, 27 },
        { "Unknown Far", { { 60, 255 } }, 205 }, // an unknown byte far away is still nearer ...
        { "Other Wave 2", { { 28, 1 } }, 510 },  // ... than a wave
        { "Other Tuning", { { 122, 5 } }, 510 }, // or the microtuning
        { "Other Multi", { { 38, 1 } }, 765 },   // the multi type
        { "Other Mode", { { 21, 3 } }, 1020 },   // and the voice mode, which weighs most:
        { "Mode Far", { { 21, 0 } }, 1020 },     // a choice is the same or not, nothing between
        { "Mode Wave", { { 21, 1 }, { 22, 0 } }, 1530 },
        { "First Byte", { { 16, 255 }, { 21, 1 }, { 22, 0 } }, 1755 },
    };

    std::vector<ProgramData> programs{ base };
    for (const auto& c : cases)
        programs.push_back (changed (base, c.name, c.bytes));
    addSounds (archive, programs);
    const auto baseId = idOf ("Base");

    SimilarSounds similar (archive);
    const auto all = nearest (similar, baseId, 100);
    ASSERT_EQ (all.size(), cases.size()) << "every other sound once, the sound itself not";
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE (cases[i].name);
        EXPECT_EQ (SimilarSounds::distance (base.getBytes(), programs[i + 1].getBytes()), cases[i].distance);
        // The cases are in their order of distance, ties in the order they were added (by id).
        EXPECT_EQ (all[i].id, idOf (cases[i].name));
        EXPECT_EQ (all[i].distance, cases[i].distance);
    }
    EXPECT_EQ (nearest (similar, baseId, 3), std::vector<Match> (all.begin(), all.begin() + 3));
    EXPECT_LT (cases.back().distance, SimilarSounds::maximumDistance);
    EXPECT_EQ (SimilarSounds::maximumDistance, 135 * 255 + (4 + 2 + 2 + 3 + 2) * 255);

    // Hidden sounds are left out unless asked for; a hidden sound still has its neighbours.
    ASSERT_TRUE (archive.setHidden (idOf ("One Step"), true).wasOk());
    auto visible = nearest (similar, baseId, 100);
    EXPECT_EQ (visible.size(), cases.size() - 1);
    EXPECT_TRUE (std::none_of (visible.begin(), visible.end(), [&] (const Match& m) { return m.id == all[2].id; }));
    EXPECT_EQ (nearest (similar, baseId, 100, true), all);
    EXPECT_EQ (nearest (similar, all[2].id, 1).front().id, baseId);

    std::vector<Match> none;
    EXPECT_FALSE (similar.findNearest (9999, {}, none));
    EXPECT_TRUE (nearest (similar, baseId, 0).empty());
    EXPECT_EQ (nearest (similar, baseId, 100000).size(), cases.size() - 1) << "the limit is bounded, not refused";
}

// Random sounds, many alike (the same parameters under another sequence, a step or two
// apart), against a search of every pair: the same sounds in the same order at every limit.
TEST_F (Similar, FindsExactlyWhatComparingEverySoundFinds)
{
    juce::Random random (0x51a11a5);
    std::vector<ProgramData> programs;
    for (int i = 0; i < 3000; ++i)
    {
        juce::MemoryBlock bytes (ProgramData().getBytes(), (size_t) ProgramData::size);
        if (i >= 100 && random.nextInt (3) == 0)
        {
            // A near copy of an earlier sound: the same parameters, or a few steps apart.
            const auto& earlier = programs[(size_t) random.nextInt (i)];
            bytes.copyFrom (earlier.getBytes(), 0, (size_t) ProgramData::size);
            for (int n = random.nextInt (3); n > 0; --n)
                bytes[(size_t) (16 + random.nextInt (140))] ^= (char) (1 + random.nextInt (2));
        }
        else
            for (int offset = SimilarSounds::firstByte; offset < SimilarSounds::firstByte + SimilarSounds::byteCount;
                 ++offset)
                bytes[(size_t) offset] = (char) (random.nextInt (4) * random.nextInt (64));
        bytes[600] = (char) (i & 0xff);
        bytes[601] = (char) (i >> 8);
        ProgramData p;
        p.setBytes (bytes);
        p.setName ("Sound " + juce::String (i));
        programs.push_back (p);
    }
    for (size_t first = 0; first < programs.size(); first += 500)
        addSounds (archive,
                   std::vector<ProgramData> (programs.begin() + (long) first,
                                             programs.begin() + (long) std::min (first + 500, programs.size())));
    // The records as the archive holds them, by id, some of them hidden.
    std::map<juce::int64, ProgramData> records;
    std::set<juce::int64> hidden;
    for (juce::int64 id = 1; id <= (juce::int64) programs.size(); ++id)
    {
        ASSERT_TRUE (archive.getProgram (id, records[id])) << id;
        if (id % 17 == 0)
        {
            ASSERT_TRUE (archive.setHidden (id, true).wasOk());
            hidden.insert (id);
        }
    }

    SimilarSounds similar (archive);
    ASSERT_TRUE (similar.update().wasOk());
    EXPECT_EQ (similar.size(), programs.size());
    int tiesCut = 0;
    for (int q = 0; q < 12; ++q)
    {
        const juce::int64 query = q == 0 ? 17 : 1 + random.nextInt ((int) programs.size());
        for (bool includeHidden : { false, true })
        {
            std::vector<Match> everyOther;
            for (const auto& [id, record] : records)
                if (id != query && (includeHidden || hidden.count (id) == 0))
                    everyOther.push_back (
                        { id, SimilarSounds::distance (records[query].getBytes(), record.getBytes()) });
            sortNearestFirst (everyOther);
            for (int limit : { 1, 5, 50, 500 })
            {
                SCOPED_TRACE ("sound " + juce::String (query) + ", limit " + juce::String (limit) +
                              (includeHidden ? ", hidden too" : ""));
                std::vector<Match> found;
                ASSERT_TRUE (similar.findNearest (query, { limit, includeHidden }, found));
                const std::vector<Match> expected (everyOther.begin(), everyOther.begin() + limit);
                EXPECT_EQ (found, expected);
                // Does the limit fall inside a run of sounds as far away as each other?
                tiesCut += everyOther[(size_t) limit].distance == expected.back().distance ? 1 : 0;
            }
        }
    }
    EXPECT_GT (tiesCut, 3) << "the fixture cuts through ties";
}

// The sounds held follow the archive: adds on this connection and others, hidden sounds,
// and sounds that a later merge brings in under lower ids, each read once.
TEST_F (Similar, KeepsInStepWithTheArchiveReadingOnlyWhatChanged)
{
    const auto a = makeProgram ("A", 4, 2, 2, 0, 1), b = makeProgram ("B", 4, 2, 1, 0, 2);
    addSounds (archive, { a, b });
    SimilarSounds similar (archive);
    ASSERT_TRUE (similar.update().wasOk());
    ASSERT_TRUE (similar.update().wasOk());
    EXPECT_EQ (similar.size(), 2u);
    EXPECT_EQ (similar.getSoundsRead(), 2);

    SoundArchive other, stager;
    ASSERT_TRUE (other.open (archive.getFile()).wasOk());
    ASSERT_TRUE (stager.open (archive.getFile()).wasOk());
    addSounds (other, { makeProgram ("C", 4, 2, 2, 0, 3) });
    const auto cId = idOf ("C");
    EXPECT_EQ (nearest (similar, idOf ("A"), 5).front().id, cId) << "C differs from A in the sequence only";
    EXPECT_EQ (similar.getSoundsRead(), 3);

    ASSERT_TRUE (other.setHidden (cId, true).wasOk());
    EXPECT_EQ (nearest (similar, idOf ("A"), 5).size(), 1u) << "hidden on another connection";
    ASSERT_TRUE (archive.setHidden (cId, false).wasOk());
    EXPECT_EQ (nearest (similar, idOf ("A"), 5).size(), 2u) << "shown again on this one";

    // Staged sounds hold their ids until their merge; another add takes the next one meanwhile.
    addSounds (stager, { makeProgram ("D", 1, 0, 0, 1, 4), makeProgram ("E", 1, 0, 0, 2, 5) }, true);
    addSounds (other, { makeProgram ("F", 2, 2, 2, 0, 6) });
    ASSERT_TRUE (similar.update().wasOk());
    EXPECT_EQ (similar.size(), 4u);
    ASSERT_TRUE (stager.mergeStaged().wasOk());
    const auto dId = idOf ("D"), eId = idOf ("E"), fId = idOf ("F");
    ASSERT_LT (dId, fId);
    const auto nearE = nearest (similar, eId, 5);
    EXPECT_EQ (similar.size(), 6u);
    ASSERT_EQ (nearE.size(), 5u);
    EXPECT_EQ (nearE.front(), (Match{ dId, 3 * 255 })) << "only the multi type differs";
    EXPECT_EQ (similar.getSoundsRead(), 6) << "every sound read once";
    EXPECT_EQ (similar.getFullLoads(), 1);
}

TEST_F (Similar, NeedsAnOpenArchive)
{
    SoundArchive closed;
    SimilarSounds similar (closed);
    EXPECT_TRUE (similar.update().failed());
    std::vector<Match> matches;
    EXPECT_FALSE (similar.findNearest (1, {}, matches));
}
} // namespace brsn_test
