#include "file/ScalaFiles.h"
#include "LibraryEdits.h"
#include "TempHome.h"
#include "action/SetTuneEditAction.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"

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
    EXPECT_EQ (scale.getNote (1), 24);
    EXPECT_EQ (scale.getNote (127), 127);
    EXPECT_EQ (scale.getFraction (127), 16382) << "above the top: 127 with fraction 16382";

    ASSERT_TRUE (ScalaDataImporter::applyToScale (parse ("down\n1\n-100.0\n"), nullptr, scale));
    EXPECT_EQ (scale.getNote (5) + scale.getFraction (5), 0) << "below 0 becomes 0";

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
        const char* cents; // of key 127
        int fraction;
    };
    const Case cases[] = {
        { "12725.0", 4096 },  { "12749.9", 8175 },  { "12750.0", 16382 },
        { "12780.0", 16382 }, { "12799.9", 16382 }, { "60000000000000000000000.0", 16382 },
    };
    for (auto& c : cases)
    {
        // 128 degrees: key 127 plays degree 127, the pitch under test.
        juce::String scl ("top\n128\n");
        for (int i = 1; i < 127; ++i)
            scl << (i * 100) << ".0\n";
        scl << c.cents << "\n12800.0\n";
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
    EXPECT_EQ (scale.getNote (60), 120) << "pitches count from note 0: the middle key is 60 degrees up";
    EXPECT_EQ (scale.getNote (59), 118);
    EXPECT_EQ (scale.getNote (61), 122);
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
    EXPECT_EQ (importer.getScale().getNote (2), 1);
    EXPECT_EQ (importer.getScale().getFraction (1), 8192);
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

    // What we export imports back to the same tuning.
    brsn_test::TempHome h;
    TuneScaleData pure;
    pure.setBytes (TuningTemplates::getScaleTemplate (1).getBytes());
    auto roundTrip = parse (ScaleScalaFileWriter::createScl (pure));
    TuneScaleData back;
    ASSERT_TRUE (ScalaDataImporter::applyToScale (roundTrip, nullptr, back));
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

// Found by fuzzing: a map of size 0 handed to the apply functions divided by zero. It is
// applied as no map, as the import does.
TEST_F (Scala, AMapOfNoKeysAppliesAsNoMap)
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
