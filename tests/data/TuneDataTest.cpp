/*
 * Checks the tuning tables: 128 notes for a scale and 12 keys for an octave, with three 7-bit
 * bytes per entry, a note and a fraction of a semitone split into a high and a low part. The
 * fraction is centH * 128 + centL, in steps of 1/16384 semitone. The tests go from the raw bytes
 * and their digest to the view in signed cents, then through serialize and the deserializers, and
 * end with the built-in templates. Octave templates hold the tunings of the scale templates
 * relative to key 60.
 */
#include "data/TuneData.h"
#include "data/SerializedSection.h"

#include "ContainerSample.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace v58314_data;

TEST (TuneData, InitialContentsAreEqualTemperament)
{
    TuneScaleData scale;
    TuneOctData octave;
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE (scale.getNote (n) == n && scale.getFraction (n) == 0);
    for (int k = 0; k < 12; ++k)
        ASSERT_TRUE (octave.getNote (k) == k && octave.getFraction (k) == 0);
    // The digest is the MD5 of the bare table: 128 * 3 = 384 bytes for a scale and 12 * 3 = 36 for
    // an octave.
    EXPECT_EQ (scale.getDigest(), juce::MD5 (scale.getBytes(), 384).toHexString());
    EXPECT_EQ (octave.getDigest(), juce::MD5 (octave.getBytes(), 36).toHexString());
}

TEST (TuneData, BytesAreSevenBit)
{
    TuneOctData octave;
    // Entry 3 starts at byte 3 * 3 = 9. The top bit of a byte is dropped, not clamped: 0xFF
    // becomes 0x7F, but 0x80 becomes 0.
    octave.setEntry (3, 0xFF, 0x80, 0x81);
    EXPECT_EQ (octave.getBytes()[9], 0x7F);
    EXPECT_EQ (octave.getBytes()[10], 0x00);
    EXPECT_EQ (octave.getBytes()[11], 0x01);
    juce::MemoryBlock raw (36, true);
    raw.fillWith (0xFF);
    // A bulk load masks the bytes too, and the digest must follow the stored bytes, not the ones
    // passed in.
    octave.setBytes (raw);
    EXPECT_EQ (octave.getNote (0), 0x7F);
    EXPECT_EQ (octave.getDigest(), juce::MD5 (octave.getBytes(), 36).toHexString());
}

TEST (TuneData, CentsView)
{
    struct Case
    {
        int setCents;
        int fraction;
        int readCents;
        bool flag;
    };
    // Negative cents are stored as the distance from the semitone below: -1 becomes 99 cents, 99 *
    // 163.84 = 16220 steps. At 8192 steps the view counts down from the next note and sets the
    // flag, so 50 reads back as -50, while 49 (8028 steps) stays 49. 100 cents would need 16384
    // steps; they are held at 16383, which rounds to 0 cents from the next note.
    const Case cases[] = {
        { 0, 0, 0, false },      { -1, 16220, -1, true }, { 50, 8192, -50, true }, { -50, 8192, -50, true },
        { 49, 8028, 49, false }, { 100, 16383, 0, true }, { 25, 4096, 25, false },
    };
    for (auto& c : cases)
    {
        TuneScaleData scale;
        scale.setCents (60, c.setCents);
        EXPECT_EQ (scale.getNote (60), 60) << "set cents alone never moves the note";
        EXPECT_EQ (scale.getFraction (60), c.fraction) << c.setCents;
        EXPECT_EQ (scale.getCents (60), c.readCents) << c.setCents;
        EXPECT_EQ (scale.getSignFlag (60), c.flag) << c.setCents;
        // With the flag set, the shown note is one above the stored one; the negative cents are
        // measured from that shown note.
        EXPECT_EQ (scale.getNoteValue (60), 60 + (c.flag ? 1 : 0));
    }

    // −1 cent below note 60 is note 59 with 99 cents: set note moves it when the flag is set.
    TuneScaleData scale;
    scale.setCents (60, -1);
    // The order matters: the cents are set first, and set note stores 59 because it finds the
    // flag. The entry then reads as 60 with -1 cent, while the table holds 59 and 16220.
    scale.setNoteValue (60, 60);
    EXPECT_EQ (scale.getNote (60), 59);
    EXPECT_EQ (scale.getNoteValue (60), 60);
    EXPECT_EQ (scale.getCents (60), -1);

    // -10 cents sets the flag, so set note would have to store -1 here. There is no such note, and
    // 0 is kept.
    scale.setCents (0, -10);
    scale.setNoteValue (0, 0);
    EXPECT_EQ (scale.getNote (0), 0) << "note 0 stays 0";

    scale.setCents (5, 10);
    // 10 cents leave the flag clear, so nothing is subtracted and the value is only masked: 200
    // becomes 72.
    scale.setNoteValue (5, 200);
    EXPECT_EQ (scale.getNote (5), 200 & 0x7F);
}

TEST (TuneData, DeserializerResultsAndShortSections)
{
    const auto container = brsn_test::makeContainer;

    TuneScaleData scale;
    scale.setEntry (0, 9, 9, 9);
    const juce::uint8 twelve[12] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    // Twelve bytes fill entries 0 to 3, and the rest of the table becomes zero instead of going
    // back to the initial notes. Byte 9 is the note of entry 3 and byte 11 its low cents.
    auto d = container ("dvrnTunS", [&] (auto& w) { w.addSection ("dvrnTunSD", twelve, 12); });
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (d, scale), 0);
    EXPECT_EQ (scale.getNote (3), 10);
    EXPECT_EQ (scale.getCentL (3), 12);
    for (int n = 4; n < 128; ++n)
        ASSERT_EQ (scale.getNote (n) + scale.getFraction (n), 0) << n;

    // The scale still holds zeros from the short section, so reading 100 at note 100 proves that
    // an empty section brings the initial contents back.
    auto empty = container ("dvrnTunS", [] (auto& w) { w.addSection ("dvrnTunSD", nullptr, 0); });
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (empty, scale), 0);
    EXPECT_EQ (scale.getNote (100), 100) << "an empty data section leaves the initial contents";

    // Result 1 is a readable container with another tag, 2 is data that is no container, and 3 is
    // an information section with the wrong root element. The digest shows that result 1 leaves
    // the scale as it was.
    const auto before = scale.getDigest();
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (container ("dvrnTunO", [] (auto&) {}), scale), 1);
    EXPECT_EQ (scale.getDigest(), before);
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (data::SerializedData(), scale), 2);
    auto wrongRoot =
        container ("dvrnTunS", [] (auto& w) { w.addTextSection ("dvrnTunSI", "<dovrane_TuneOctInformation/>"); });
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (wrongRoot, scale), 3);

    // The data and information sections of both kinds stay apart through a round trip.
    TuneOctData octave;
    octave.setEntry (11, 10, 20, 30);
    octave.setInformation ({ "me", "just" });
    TuneOctData back;
    EXPECT_EQ (TuneOctDataDeserializer::deserialize (octave.serialize(), back), 0);
    EXPECT_EQ (back.getNote (11), 10);
    EXPECT_EQ (back.getCentL (11), 30);
    EXPECT_EQ (back.getInformation(), octave.getInformation());
    EXPECT_EQ (back.getDigest(), octave.getDigest());
    // Result 1 again: an octave's container is refused by its tag and not read as a short scale.
    EXPECT_EQ (TuneScaleDataDeserializer::deserialize (octave.serialize(), scale), 1);
}

TEST (TuningTemplates, SpotChecksAgainstValuesWorkedOutByHand)
{
    struct Case
    {
        int templateIndex, key, note, centH, centL;
        const char* why;
    };
    // Key maps count the mode's keys from key 60. An Ionian octave takes 7 keys, so key 25 is five
    // octaves down, note 0, and key 99 is 5 * 7 + 4 keys up, 60 + 60 + 7 = 127. Keys whose note
    // would fall outside 0..127 keep their own number. Tempered entries split the fraction over
    // two bytes: 11469 = 89 * 128 + 77.
    const Case cases[] = {
        { 0, 61, 61, 0, 0, "Equal Temp is the initial scale" },
        { 1, 61, 60, 89, 77, "Pure Major C#: -30 cents = 60 + 0.70 semitone, 11469 steps" },
        { 1, 60, 60, 0, 0, "Pure Major C: unchanged" },
        { 3, 66, 66, 15, 2, "Pythagorean F#: +11.73 cents, 1922 steps" },
        { 8, 61, 62, 0, 0, "Ionian: key 61 plays D" },
        { 8, 59, 59, 0, 0, "Ionian: key 59 plays B below" },
        { 8, 53, 48, 0, 0, "Ionian: seven keys down is an octave down" },
        { 8, 25, 0, 0, 0, "Ionian: lowest key that maps" },
        { 8, 24, 24, 0, 0, "Ionian: would be below note 0, stays" },
        { 8, 99, 127, 0, 0, "Ionian: highest key that maps" },
        { 8, 100, 100, 0, 0, "Ionian: would be above 127, stays" },
        { 9, 62, 63, 0, 0, "Dorian: key 62 plays Eb" },
        { 10, 65, 68, 0, 0, "Aelian: key 65 plays Ab" },
        { 11, 63, 67, 0, 0, "Major Penta: key 63 plays G" },
        { 11, 35, 0, 0, 0, "Major Penta: lowest key that maps" },
        { 11, 34, 34, 0, 0, "Major Penta: stays" },
        { 11, 88, 127, 0, 0, "Major Penta: highest key that maps" },
        { 11, 89, 89, 0, 0, "Major Penta: stays" },
        { 12, 61, 63, 0, 0, "Minor Penta: key 61 plays Eb" },
        { 13, 0, 120, 0, 0, "Reverse: key 0" },
        { 13, 120, 0, 0, 0, "Reverse: key 120" },
        { 13, 121, 121, 0, 0, "Reverse: keys above 120 unchanged" },
        { 14, 62, 61, 0, 0, "AFX001 quarter-tones: two keys up is one semitone" },
        { 14, 61, 60, 64, 0, "AFX001: one key up is 50 cents" },
        { 15, 79, 72, 0, 0, "AFX002 19-EDO: 19 keys up is an octave" },
        { 17, 37, 48, 0, 0, "AFX004 harmonic 2 of C2 is C3" },
        { 17, 38, 55, 2, 64, "AFX004 harmonic 3: 1901.955 cents, 320 steps" },
        { 18, 64, 63, 110, 62, "AFX005 7-limit E = 5/4, 386.31 cents, 14142 steps" },
        { 19, 82, 72, 0, 0, "AFX006: 22 shrutis up is an octave" },
    };
    for (auto& c : cases)
    {
        const auto& t = TuningTemplates::getScaleTemplate (c.templateIndex);
        EXPECT_EQ (t.getNote (c.key), c.note) << c.why;
        EXPECT_EQ (t.getCentH (c.key), c.centH) << c.why;
        EXPECT_EQ (t.getCentL (c.key), c.centL) << c.why;
    }

    // The five key-map modes differ from equal temperament only on their ranges.
    const std::pair<int, int> ranges[] = { { 25, 99 }, { 25, 99 }, { 25, 99 }, { 35, 88 }, { 35, 88 } };
    for (int m = 0; m < 5; ++m)
        for (int key = 0; key < 128; ++key)
        {
            const auto& t = TuningTemplates::getScaleTemplate (8 + m);
            const bool inside = key >= ranges[m].first && key <= ranges[m].second;
            // Inside the range nothing is asked of the note, because a key may map to itself
            // there, as 59 does in Ionian.
            ASSERT_TRUE (inside || t.getNote (key) == key) << "template " << 8 + m << " key " << key;
            // A key map picks whole semitones, so the fraction is 0 inside the range as well.
            ASSERT_EQ (t.getFraction (key), 0);
        }
}

TEST (TuningTemplates, OctavesFromScaleTemplates)
{
    EXPECT_EQ (TuningTemplates::getScaleTemplate (0).getDigest(), TuneScaleData().getDigest())
        << "template 0 is the initial scale";

    const auto equal = TuningTemplates::makeOctTemplate (0);
    for (int k = 0; k < 12; ++k)
        ASSERT_TRUE (equal.getNote (k) == k && equal.getFraction (k) == 0);

    // Octave entry k is scale key 60 + k less 60. Key 61 of Pure Major holds note 60 and a
    // fraction, so entry 1 has note 0 and the same 89 and 77.
    const auto pure = TuningTemplates::makeOctTemplate (1);
    EXPECT_EQ (pure.getNote (1), 0);
    EXPECT_EQ (pure.getCentH (1), 89);
    EXPECT_EQ (pure.getCentL (1), 77);

    // Key 61 plays 59 and key 71 plays 49, which gives -1 and -11; in seven bits these are 127 and
    // 117.
    const auto reverse = TuningTemplates::makeOctTemplate (13);
    EXPECT_EQ (reverse.getNote (0), 0);
    EXPECT_EQ (reverse.getNote (1), 0x7F) << "-1 as a 7-bit two's complement";
    EXPECT_EQ (reverse.getNote (11), (juce::uint8) (-11 & 0x7F));

    const auto ionian = TuningTemplates::makeOctTemplate (8);
    EXPECT_EQ (ionian.getNote (7), 12) << "key 67 plays C above: 12 semitones";
    EXPECT_EQ (ionian.getNote (11), 19) << "key 71 plays G above, within -12..23";
}
