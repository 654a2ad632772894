#include "file/ScalaFiles.h"
#include "LibraryEdits.h"
#include "TempHome.h"
#include "action/SetTuneEditAction.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
juce::MemoryBlock text (const juce::String& t)
{
    const auto utf8 = t.toUTF8();
    return juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::String equalTempered()
{
    juce::String s ("! et.scl\n!\n12-tone equal temperament\n 12\n!\n");
    for (int i = 1; i <= 12; ++i)
        s << " " << (i * 100) << ".0\n";
    return s;
}

class Scala : public ::testing::Test
{
protected:
    void SetUp() override
    {
        v58314_action::registerTuningEditActions();
        ScalaKeyboardMap::getShared().reset();
    }
    void TearDown() override { brsn_test::resetTuningEdits(); }
    juce::File write (const char* name, const juce::String& content)
    {
        auto f = home.getFolder().getChildFile (name);
        f.replaceWithText (content);
        return f;
    }
    brsn_test::TempHome home;
};

std::vector<double> parse (const juce::String& scl)
{
    std::vector<double> p;
    EXPECT_TRUE (ScalaDataImporter::parseScale (text (scl), p)) << scl;
    return p;
}
} // namespace

TEST_F (Scala, PitchForms)
{
    auto p = parse ("desc\n 4\n 3/2\n 701.955\n 2 ! two over one\n-100.0 cents\n");
    ASSERT_EQ (p.size(), 6u); // unison, four pitches, the count
    EXPECT_NEAR (p[1], 7.0196, 1e-4);
    EXPECT_NEAR (p[2], 7.01955, 1e-9);
    EXPECT_NEAR (p[3], 12.0, 1e-9);
    EXPECT_NEAR (p[4], -1.0, 1e-9);
    EXPECT_EQ (p[5], 4.0);

    // Letters after a pitch are ignored; digits after them start the next pitch.
    auto q = parse ("d\n2\n100.0 abc 200.0\n");
    EXPECT_NEAR (q[1], 1.0, 1e-9);
    EXPECT_NEAR (q[2], 2.0, 1e-9);
    auto zero = parse ("d\n 1\n 5/0\n");
    EXPECT_NEAR (zero[1], 12.0 * std::log2 (5.0), 1e-9) << "a zero denominator counts as 1";

    std::vector<double> ignored;
    const char* failing[] = {
        "d\n 1\n 1.2.3\n", "d\n 1\n 3/2/1\n", "d\n 1\n 1.5/2\n",   "d\n 1\n 3/2.5\n",
        "d\n 1\n 10-0\n",  "d\n 2\n 100.0\n", "! only comments\n", "d\n",
        "d\n 1\n 0/1\n",
    };
    for (auto* f : failing)
        EXPECT_FALSE (ScalaDataImporter::parseScale (text (f), ignored)) << f;
    juce::MemoryBlock withZero = text ("d\n 1\n 100.0\n");
    withZero[3] = 0;
    EXPECT_FALSE (ScalaDataImporter::parseScale (withZero, ignored)) << "a zero byte ends the text";
}

TEST_F (Scala, EqualTemperamentImportsAsIdentity)
{
    auto p = parse (equalTempered());
    TuneScaleData scale;
    scale.setEntry (3, 9, 9, 9);
    ASSERT_TRUE (ScalaDataImporter::applyToScale (p, nullptr, scale));
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE (scale.getNote (i) == i && scale.getFraction (i) == 0) << i;
    TuneOctData octave;
    ASSERT_TRUE (ScalaDataImporter::applyToOct (p, nullptr, octave));
    for (int k = 0; k < 12; ++k)
        ASSERT_TRUE (octave.getNote (k) == k && octave.getFraction (k) == 0) << k;
}

TEST_F (Scala, ClampingAndEmptyScales)
{
    TuneScaleData scale;
    ASSERT_TRUE (ScalaDataImporter::applyToScale (parse ("wide\n1\n2400.0\n"), nullptr, scale));
    EXPECT_EQ (scale.getNote (61), 84);
    EXPECT_EQ (scale.getNote (127), 127);
    EXPECT_EQ (scale.getFraction (127), 16382) << "above the top: 127 with fraction 16382";
    EXPECT_EQ (scale.getNote (57) + scale.getFraction (57), 0) << "below 0 becomes 0";

    ASSERT_TRUE (ScalaDataImporter::applyToScale (parse ("down\n1\n-100.0\n"), nullptr, scale));
    EXPECT_EQ (scale.getNote (59), 61) << "a falling scale: each key up goes a semitone down";
    EXPECT_EQ (scale.getNote (125) + scale.getFraction (125), 0) << "below 0 becomes 0";

    ASSERT_TRUE (ScalaDataImporter::applyToScale (parse ("none\n0\n"), nullptr, scale));
    EXPECT_EQ (scale.getNote (64) + scale.getFraction (64), 0) << "a scale of size 0 gives an all-zero tuning";

    TuneOctData octave;
    ASSERT_TRUE (ScalaDataImporter::applyToOct (parse ("neg\n1\n-30.0\n"), nullptr, octave));
    EXPECT_EQ (octave.getNote (1), (juce::uint8) (-1 & 0x7F)) << "-0.3 is note -1 plus 70 cents";
    EXPECT_EQ (octave.getFraction (1), (int) (16384 - 0.3 * 16384));
}

// One reading at the top of the keyboard: from 127.5 semitones on, every pitch is note
// 127 with fraction 16382; below that a pitch is stored as it is.
TEST_F (Scala, TheTopOfAScaleIsClampedAlike)
{
    struct Case
    {
        const char* cents; // of degree 67, 6000 cents below key 127
        int fraction;
    };
    const Case cases[] = {
        { "6725.0", 4096 },  { "6749.9", 8175 },  { "6750.0", 16382 },
        { "6780.0", 16382 }, { "6799.9", 16382 }, { "60000000000000000000000.0", 16382 },
    };
    for (auto& c : cases)
    {
        // 128 degrees with degree 0 on key 60: key 127 plays degree 67, the pitch under test.
        juce::String scl ("top\n128\n");
        for (int i = 1; i < 128; ++i)
            scl << (i == 67 ? juce::String (c.cents) : juce::String (i * 100) + ".0") << "\n";
        scl << "12800.0\n";
        TuneScaleData scale;
        ASSERT_TRUE (ScalaDataImporter::applyToScale (parse (scl), nullptr, scale)) << c.cents;
        EXPECT_EQ (scale.getNote (127), 127) << c.cents;
        EXPECT_EQ (scale.getFraction (127), c.fraction) << c.cents;
        EXPECT_EQ (scale.getNote (126), 126) << c.cents;
    }
}

// An absurd step brought into an octave through a map returns at once, in range.
TEST_F (Scala, AbsurdPitchesMapIntoAnOctaveWithoutLooping)
{
    ScalaKeyboardMap map;
    ASSERT_TRUE (ScalaDataImporter::parseMap (
        text ("12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"), map));
    for (const char* absurd : { "60000000000000000000000.0", "-60000000000000000000000.0", "123456789012345.6" })
    {
        juce::String scl ("absurd\n12\n100.0\n200.0\n300.0\n400.0\n");
        scl << absurd << "\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n1200.0\n";
        TuneOctData octave;
        ASSERT_TRUE (ScalaDataImporter::applyToOct (parse (scl), &map, octave)) << absurd;
        for (int k = 0; k < 12; ++k)
        {
            const int note = octave.getNote (k) > 63 ? octave.getNote (k) - 128 : octave.getNote (k);
            EXPECT_TRUE (note >= -13 && note <= 23) << absurd << " key " << k << ": " << note;
        }
        EXPECT_EQ (octave.getNote (4), 4) << "the other keys keep their pitches";
    }
    // Far outside the range, whole octaves are taken off by arithmetic: 1200 + 12 × 100 octaves.
    TuneOctData octave;
    ASSERT_TRUE (ScalaDataImporter::applyToOct (
        parse ("far\n12\n100.0\n200.0\n300.0\n400.0\n120500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n"
               "1200.0\n"),
        &map, octave));
    EXPECT_EQ (octave.getNote (5), 17) << "1205 semitones lands on 17, 99 octaves down";
}

TEST_F (Scala, KeyboardMaps)
{
    ScalaKeyboardMap map;
    const juce::String kbm ("! map\n12\n0\n127\n60\n69\n440.0\n12\n! mapping\n0\nx\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n");
    ASSERT_TRUE (ScalaDataImporter::parseMap (text (kbm), map));
    EXPECT_EQ (map.mapSize, 12);
    EXPECT_EQ (map.mapping[1], 1) << "an x keeps the entry on its own index";
    EXPECT_EQ (map.offset, 0.0);

    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("5\n10\n100\n62\n-3\n880.0\n5\n0\n1\n2\n3\n4\n"), map));
    EXPECT_EQ (map.referenceNote, -3);
    EXPECT_NEAR (map.offset, 12.0 + 72.0, 1e-9);
    EXPECT_FALSE (ScalaDataImporter::parseMap (text ("1\n0\n127\n60\n69\n440.0.0\n12\n0\n"), map));
    EXPECT_FALSE (ScalaDataImporter::parseMap (text ("12\n0\n127\n60\n69\n440.0\n12\n0\n1\n"), map)) << "cut short";
    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("1\n99999999999999\n127\n60\n69\n440.0\n99999999999\n0\n"), map))
        << "absurd numbers are read without overflow";
    EXPECT_EQ (map.formalOctaveDegree, 1000000);

    // A map that plays every key one degree higher, keys outside 10..100 silent.
    ScalaKeyboardMap shifted;
    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("1\n10\n100\n60\n69\n440.0\n1\n0\n"), shifted));
    TuneScaleData scale;
    auto whole = parse ("whole tone\n1\n200.0\n");
    ASSERT_TRUE (ScalaDataImporter::applyToScale (whole, &shifted, scale));
    EXPECT_EQ (scale.getNote (69), 69) << "the reference note at 440 Hz, whole tones from there";
    EXPECT_EQ (scale.getNote (60), 51);
    EXPECT_EQ (scale.getNote (61), 53);
    EXPECT_EQ (scale.getNote (5) + scale.getFraction (5), 0) << "below the first note";

    ScalaKeyboardMap bad;
    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("2\n0\n127\n60\n69\n440.0\n2\n0\n5\n"), bad));
    EXPECT_FALSE (ScalaDataImporter::applyToScale (parse ("d\n2\n100.0\n200.0\n"), &bad, scale))
        << "a mapped degree outside the scale fails";
}

TEST_F (Scala, ImportMakesATuningOfItsTargetKindAndLeavesTheLibraryAlone)
{
    auto* center = DataCenter::getInstance();
    const auto before = center->getTuneScale (0).getDigest();

    ScalaDataImporter importer;
    ASSERT_EQ (importer.read (write ("quarter.scl", "q\n1\n50.0\n")), 0);
    ASSERT_TRUE (importer.madeTuning());
    EXPECT_EQ (importer.getScale().getNote (62), 61);
    EXPECT_EQ (importer.getScale().getFraction (61), 8192);
    EXPECT_EQ (center->getTuneScale (0).getDigest(), before) << "the caller applies what was made";
    EXPECT_EQ (CurrentTuneScaleData::getInstance()->getWorkingCopy().getDigest(), before);

    struct Failure
    {
        juce::File file;
        int result;
        bool made;
    };
    const Failure failures[] = {
        { write ("broken.scl", "no count line\n"), 32, false },
        { home.getFolder().getChildFile ("missing.scl"), 1, false },
    };
    for (auto& f : failures)
    {
        EXPECT_EQ (importer.read (f.file), f.result) << f.file.getFileName();
        EXPECT_EQ (importer.madeTuning(), f.made) << f.file.getFileName();
    }
    EXPECT_EQ (importer.importMap (write ("broken.kbm", "12\n")), 33);
    EXPECT_EQ (importer.importMap (home.getFolder().getChildFile ("missing.kbm")), 1);

    // A map whose octave degree matches is used; a later scale of another size drops it.
    ASSERT_EQ (importer.importMap (write ("m.kbm", "1\n0\n127\n60\n69\n440.0\n1\n0\n")), 0);
    EXPECT_EQ (ScalaKeyboardMap::getShared().fileName, "m.kbm");
    ASSERT_EQ (importer.read (write ("et.scl", equalTempered())), 0);
    EXPECT_EQ (ScalaKeyboardMap::getShared().mapSize, 0) << "12 notes do not match a 1-degree map";

    ScalaDataImporter octave (ScalaDataImporter::Target::octave);
    ASSERT_EQ (octave.read (write ("et2.scl", equalTempered())), 0);
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE (octave.getOct().getNote (k) == k && octave.getOct().getFraction (k) == 0) << k;

    // A mapped degree outside the scale fails after the keys before it were made, on
    // template 0: keys below the map's first note are cleared, the rest keep the template.
    ASSERT_EQ (importer.importMap (write ("bad.kbm", "2\n10\n127\n60\n69\n440.0\n2\n0\n5\n")), 0);
    EXPECT_EQ (importer.read (write ("two.scl", "d\n2\n100.0\n200.0\n")), 32);
    ASSERT_TRUE (importer.madeTuning());
    EXPECT_EQ (importer.getScale().getNote (0) + importer.getScale().getFraction (0), 0);
    EXPECT_EQ (importer.getScale().getNote (100), 100) << "template 0 beyond the failing key";
}

TEST_F (Scala, ExportTextsOfTheInitialTunings)
{
    const auto scl = ScaleScalaFileWriter::createScl (TuneScaleData());
    auto lines = juce::StringArray::fromTokens (scl, "\n", "");
    EXPECT_TRUE (scl.startsWith ("!\r\n Export dovrane Librarian File\r\n128\r\n!\r\n 100.000000\r\n"));
    EXPECT_TRUE (scl.contains (" 12700.000000\r\n 12800.000000\r\n! Offset:0.000000\r\n"));
    EXPECT_EQ (lines.size(), 4 + 127 + 1 + 1 + 1);
    EXPECT_FALSE (scl.replace ("\r\n", "").contains ("\n")) << "every line ends with CR LF";

    const auto kbm = ScaleScalaFileWriter::createKbm (TuneScaleData());
    EXPECT_TRUE (kbm.contains ("! Reference note for which frequency is given:\r\n 69\r\n"));
    EXPECT_TRUE (kbm.contains ("(floating point e,g 440.0):\r\n 440.000000\r\n"));
    EXPECT_TRUE (kbm.endsWith (" 126\r\n 127\r\n"));

    TuneOctData octave;
    octave.setEntry (0, -1 & 0x7F, 64, 0); // 50 cents below C
    const auto octScl = OctScalaFileWriter::createScl (octave);
    EXPECT_TRUE (octScl.contains ("\r\n12\r\n"));
    EXPECT_TRUE (octScl.contains (" 150.000000\r\n")) << "entry 1 is 150 cents above entry 0";
    EXPECT_TRUE (octScl.contains ("! Offset:-50.000000"));
    EXPECT_TRUE (OctScalaFileWriter::createKbm (octave).contains ("given:\r\n 69\r\n"));
    EXPECT_TRUE (OctScalaFileWriter::createKbm (octave).contains (" 427.474")) << "440 Hz half a semitone down";

    // What we export imports back to the same tuning: the scale with its map, which puts
    // degree 0 on key 0 and note 69 at the pitch it holds.
    brsn_test::TempHome h;
    TuneScaleData pure;
    pure.setBytes (TuningTemplates::getScaleTemplate (1).getBytes());
    auto roundTrip = parse (ScaleScalaFileWriter::createScl (pure));
    ScalaKeyboardMap exported;
    ASSERT_TRUE (ScalaDataImporter::parseMap (text (ScaleScalaFileWriter::createKbm (pure)), exported));
    EXPECT_EQ (exported.middleNote, 0);
    TuneScaleData back;
    ASSERT_TRUE (ScalaDataImporter::applyToScale (roundTrip, &exported, back));
    for (int i = 0; i < 128; ++i)
        ASSERT_NEAR (back.getNote (i) * 16384 + back.getFraction (i), pure.getNote (i) * 16384 + pure.getFraction (i),
                     100)
            << i;
}

TEST_F (Scala, EveryFileOfTheScalaArchiveImportsWithoutACrash)
{
    juce::File folder (
        juce::SystemStats::getEnvironmentVariable ("BRSN_SHARED_DATA", BRSN_SOURCE_DIR "/../shared/data"));
    folder = folder.getChildFile ("scala-archive");
    if (!folder.isDirectory())
        GTEST_SKIP() << "no Scala archive at " << folder.getFullPathName();

    SelectedTuning::position = 6;
    ScalaDataImporter importer;
    int files = 0, imported = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.scl"))
    {
        ++files;
        ScalaKeyboardMap::getShared().reset();
        const int result = importer.read (entry.getFile());
        ASSERT_TRUE (result == 0 || result == 32) << entry.getFile().getFileName() << ": " << result;
        imported += result == 0 ? 1 : 0;
    }
    EXPECT_GT (files, 3000);
    EXPECT_GT (imported, files * 9 / 10) << "nearly all real-world files import";
}

// Found by fuzzing: a map of size 0 handed to the apply functions divided by zero. A
// scale takes it as the linear map (for equal temperament with A4 = 440 Hz, what no map
// gives); the octave import as no map.
TEST_F (Scala, AMapOfNoKeysAppliesWithoutDividingByZero)
{
    ScalaKeyboardMap map;
    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("0\n0\n127\n60\n69\n440.0\n12\n"), map));
    ASSERT_EQ (map.mapSize, 0);
    const auto pitches = parse ("twelve\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n"
                                "1000.0\n1100.0\n1200.0\n");
    TuneScaleData withEmptyMap, withoutMap;
    ASSERT_TRUE (ScalaDataImporter::applyToScale (pitches, &map, withEmptyMap));
    ASSERT_TRUE (ScalaDataImporter::applyToScale (pitches, nullptr, withoutMap));
    TuneOctData octaveWithEmptyMap, octaveWithoutMap;
    ASSERT_TRUE (ScalaDataImporter::applyToOct (pitches, &map, octaveWithEmptyMap));
    ASSERT_TRUE (ScalaDataImporter::applyToOct (pitches, nullptr, octaveWithoutMap));
    for (int i = 0; i < TuneScaleData::noteCount; ++i)
        EXPECT_EQ (withEmptyMap.getNote (i), withoutMap.getNote (i)) << i;
    for (int k = 0; k < TuneOctData::noteCount; ++k)
        EXPECT_EQ (octaveWithEmptyMap.getNote (k), octaveWithoutMap.getNote (k)) << k;
}

namespace
{
// The pitch a scale entry holds, in semitones.
double semitones (const TuneScaleData& scale, int key)
{
    return scale.getNote (key) + scale.getFraction (key) / 16384.0;
}

juce::String justTwelve() { return "just\n12\n16/15\n9/8\n6/5\n5/4\n4/3\n45/32\n3/2\n8/5\n5/3\n9/5\n15/8\n2/1\n"; }
} // namespace

// Keys by the Scala formats' mapping: degree 0 on the middle note, the reference note at
// the reference frequency, the map repeating by the formal octave; without a map middle
// note 60 and note 60 at its equal-tempered pitch.
TEST_F (Scala, ScaleKeysFollowTheFormatsMapping)
{
    const double fifth = 12.0 * std::log2 (1.5);
    const double majorThird = 12.0 * std::log2 (1.25);
    struct Case
    {
        const char* name;
        juce::String scl;
        const char* kbm; // nullptr: no map
        std::vector<std::pair<int, double>> keys;
    };
    const Case cases[] = {
        { "twelve just notes, no map: the entries of before (i div 12 octaves + pitch)",
          justTwelve(),
          nullptr,
          { { 0, 0.0 }, { 4, majorThird }, { 60, 60.0 }, { 67, 60.0 + fifth }, { 127, 120.0 + fifth } } },
        { "five notes, no map: degree 0 on note 60",
          "five\n5\n240.0\n480.0\n720.0\n960.0\n1200.0\n",
          nullptr,
          { { 60, 60.0 }, { 61, 62.4 }, { 65, 72.0 }, { 59, 57.6 }, { 50, 36.0 }, { 0, 0.0 } } },
        { "nineteen notes, no map: middle C stays, 19 keys to the octave",
          []
          {
              juce::String s ("19-et\n19\n");
              for (int i = 1; i <= 19; ++i)
                  s << juce::String::formatted ("%.6f\n", i * 1200.0 / 19.0);
              return s;
          }(),
          nullptr,
          { { 60, 60.0 }, { 61, 60.0 + 12.0 / 19.0 }, { 79, 72.0 }, { 41, 48.0 }, { 98, 84.0 } } },
        { "middle 62, A4 = 440 Hz: degree 0 on 62, note 69 (a fifth up) at 440 Hz",
          justTwelve(),
          "12\n0\n127\n62\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n",
          { { 69, 69.0 }, { 62, 69.0 - fifth }, { 74, 81.0 - fifth }, { 66, 69.0 - fifth + majorThird } } },
        { "equal temperament with middle 62 and A4 = 440 Hz stays equal temperament",
          equalTempered(),
          "12\n0\n127\n62\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n",
          { { 0, 0.0 }, { 62, 62.0 }, { 69, 69.0 }, { 127, 127.0 } } },
        { "A4 = 880 Hz: the whole keyboard an octave up",
          equalTempered(),
          "12\n0\n127\n60\n69\n880.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n",
          { { 60, 72.0 }, { 69, 81.0 } } },
        { "an x entry keeps the degree of its own index",
          equalTempered(),
          "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\n3\n4\n5\n6\n7\n8\nx\n10\n11\n",
          { { 61, 61.0 }, { 69, 69.0 } } },
        { "size 0: the linear map, with its own notes (middle 64, note 64 at 440 Hz, keys 10..100)",
          "five\n5\n240.0\n480.0\n720.0\n960.0\n1200.0\n",
          "0\n10\n100\n64\n64\n440.0\n0\n",
          { { 64, 69.0 }, { 65, 71.4 }, { 69, 81.0 }, { 63, 66.6 }, { 5, 0.0 }, { 101, 0.0 } } },
    };
    for (auto& c : cases)
    {
        ScalaKeyboardMap map;
        if (c.kbm != nullptr)
        {
            ASSERT_TRUE (ScalaDataImporter::parseMap (text (c.kbm), map)) << c.name;
        }
        TuneScaleData scale;
        ASSERT_TRUE (ScalaDataImporter::applyToScale (parse (c.scl), c.kbm != nullptr ? &map : nullptr, scale))
            << c.name;
        for (auto [key, expected] : c.keys)
            EXPECT_NEAR (semitones (scale, key), expected, 1.5 / 16384.0) << c.name << ", key " << key;
    }

    // Degrees at or beyond the formal octave still fail, the reference note's included.
    ScalaKeyboardMap beyond;
    ASSERT_TRUE (ScalaDataImporter::parseMap (text ("3\n60\n61\n60\n62\n440.0\n3\n0\n1\n3\n"), beyond));
    TuneScaleData scale;
    EXPECT_FALSE (ScalaDataImporter::applyToScale (parse ("three\n3\n400.0\n800.0\n1200.0\n"), &beyond, scale))
        << "reference note 62 is degree 3 of a 3-degree octave";
}

// The import keeps a loaded linear map for a scale of any size (a map with degrees only
// for a matching size); real files from the Scala archive, when it is beside the project.
TEST_F (Scala, ImportUsesTheLinearMapAndRealFiles)
{
    ScalaDataImporter importer;
    ASSERT_EQ (importer.importMap (write ("linear.kbm", "0\n0\n127\n64\n64\n440.0\n0\n")), 0);
    ASSERT_EQ (importer.read (write ("five.scl", "five\n5\n240.0\n480.0\n720.0\n960.0\n1200.0\n")), 0);
    EXPECT_NEAR (semitones (importer.getScale(), 64), 69.0, 1e-4);
    ASSERT_EQ (importer.read (write ("et.scl", equalTempered())), 0);
    EXPECT_NEAR (semitones (importer.getScale(), 64), 69.0, 1e-4) << "still loaded";
    EXPECT_EQ (ScalaKeyboardMap::getShared().fileName, "linear.kbm");

    juce::File folder (
        juce::SystemStats::getEnvironmentVariable ("BRSN_SHARED_DATA", BRSN_SOURCE_DIR "/../shared/data"));
    const auto slendro = folder.getChildFile ("scala-archive/slendro.scl");
    if (!slendro.existsAsFile())
        GTEST_SKIP() << "no Scala archive at " << folder.getFullPathName();
    ScalaKeyboardMap::getShared().reset();
    ASSERT_EQ (importer.read (slendro), 0);
    EXPECT_NEAR (semitones (importer.getScale(), 60), 60.0, 1e-4);
    EXPECT_NEAR (semitones (importer.getScale(), 61), 62.28, 1e-4);
    EXPECT_NEAR (semitones (importer.getScale(), 65), 72.0, 1e-4) << "five keys to the octave (2/1)";
    EXPECT_NEAR (semitones (importer.getScale(), 55), 48.0, 1e-4);
}
