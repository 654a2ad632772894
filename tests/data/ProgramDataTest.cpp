/*
 * Pins down the 1024-byte program record: its initial contents, the padded name, the tuning
 * values, the texts derived from parameter bytes and the digest kept beside it. Expected digests
 * are computed here from the raw bytes, so a setter that changes the record without refreshing its
 * digest is caught. The later tests serialize programs with their information texts, feed the
 * reader damaged containers, and compare directly written XML documents with those of the element
 * tree.
 */
#include "data/ProgramData.h"
#include "data/ParameterDescriptor.h"
#include "data/SerializedSection.h"
#include "data/TuneData.h"

#include "ContainerSample.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace v58314_data;

namespace
{
// Hashes a fixed ProgramData::size bytes without looking at a length, so the pointer must refer to
// a whole record.
juce::String md5Of (const juce::uint8* bytes) { return juce::MD5 (bytes, ProgramData::size).toHexString(); }

juce::String hexRow (const juce::uint8* bytes, int offset)
{
    return juce::String::toHexString (bytes + offset, 16, 1).toUpperCase();
}
} // namespace

TEST (ProgramData, InitProgramIsByteExact)
{
    ProgramData p;
    const auto* b = p.getBytes();
    EXPECT_EQ (hexRow (b, 0), "50 52 4F 47 49 6E 69 74 20 50 72 6F 67 72 61 6D");
    EXPECT_EQ (hexRow (b, 16), "02 00 00 01 00 04 02 01 00 02 00 00 02 01 00 02");
    EXPECT_EQ (hexRow (b, 80), "00 01 01 A8 02 00 02 02 00 01 00 00 00 00 00 FF");
    EXPECT_EQ (hexRow (b, 112), "02 16 78 0C 0A 00 04 C8 0C 00 00 0C 32 01 01 00");
    EXPECT_EQ (hexRow (b, 144), "00 00 00 00 FF FF 0D FF 01 FF 01 00 50 52 45 44");
    EXPECT_EQ (hexRow (b, 160), "53 45 51 44 B0 04 10 00 4B 36 00 00 00 00 00 00");
    // The loop begins at 170, inside the last row compared above, so the check runs without a gap
    // from there to the end of the record.
    for (int i = 170; i < 1024; ++i)
        ASSERT_EQ (b[i], 0) << i;

    EXPECT_EQ (p.getName(), "Init Program");
    EXPECT_EQ (p.getDigest(), md5Of (b));
    EXPECT_EQ (p.getDigest().length(), 32);
    // The arguments after the bytes are a group and a position within it. An unknown pair yields
    // an empty text, so callers need no range check first.
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 3), "POLY");
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 4), "SAW");
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 10), "SAW");
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 16), "NOISE");
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 30), "Equal Temp");
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 5), "") << "no descriptor";
    EXPECT_EQ (ProgramData::getParameterText (b, 4, 3), "") << "no such group";
    EXPECT_EQ (ProgramData::getParameterText (b, 1, 99), "");
}

TEST (ProgramData, NameRules)
{
    struct Case
    {
        const char* set;
        const char* stored;
    };
    const Case cases[] = {
        { "A", "A           " }, { "Bass", "Bass        " },  { "Twenty Characters!!!", "Twenty Chara" },
        { "", "            " },  { "Pad  ", "Pad         " },
    };
    for (auto& c : cases)
    {
        ProgramData p;
        p.setName (c.set);
        // The name field is bytes 4 to 15. Reading it raw shows the padding in the record itself:
        // "Bass" is followed by eight blanks, and a text of 20 characters is cut to 12.
        EXPECT_EQ (juce::String (reinterpret_cast<const char*> (p.getBytes()) + 4, 12), c.stored) << c.set;
        EXPECT_EQ (p.getName(), c.stored) << "trailing blanks are part of the name";
        EXPECT_EQ (p.getDigest(), md5Of (p.getBytes()));
        // Byte 16 directly follows the name and is 0x02 in the init program, so a thirteenth
        // character or a terminating zero would change it.
        EXPECT_EQ (p.getBytes()[16], 0x02) << "the name never spills over";
    }

    ProgramData p;
    p.setName ("ABCDEFGHIJKL");
    auto bytes = juce::MemoryBlock (p.getBytes(), 1024);
    // Byte 7 is the fourth character of the name (7 - 4 = 3 counted from zero). Its value lies
    // outside ASCII, and reading the name ends just before it.
    bytes[7] = (char) 0xC3;
    p.setBytes (bytes);
    EXPECT_EQ (p.getName(), "ABC");
}

TEST (ProgramData, MicrotuningTextsAndChoiceMapping)
{
    struct Case
    {
        // The stored byte falls into bands: 0 to 19 are named tunings, 20 to 127 print as TUNE and
        // value + 1, 128 to 133 are user scales and 134 to 139 user octaves. Above that the text
        // stays at the last octave. Values that have no entry in the choice list map to choice 0.
        int value;
        const char* text;
        int choice;
    };
    const Case cases[] = {
        { 0, "Equal Temp", 0 },    { 5, "kirnberger", 5 },    { 10, "Aelian", 10 },       { 19, "AFX006", 19 },
        { 20, "TUNE 21", 0 },      { 98, "TUNE 99", 0 },      { 99, "TUNE100", 0 },       { 127, "TUNE128", 0 },
        { 128, "UserScale1", 20 }, { 133, "UserScale6", 25 }, { 134, "UserOctave1", 26 }, { 139, "UserOctave6", 31 },
        { 140, "UserOctave6", 0 }, { 255, "UserOctave6", 0 },
    };
    for (auto& c : cases)
    {
        ProgramData p;
        p.setScaleSet ((juce::uint8) c.value);
        EXPECT_EQ (p.getScaleSet(), c.value);
        EXPECT_EQ (p.getDigest(), md5Of (p.getBytes()));
        EXPECT_EQ (ProgramData::getParameterText (p.getBytes(), 1, 30), c.text) << c.value;
        EXPECT_EQ (ProgramTuning::valueToChoice (c.value), c.choice) << c.value;
    }
    for (int position = 0; position < ProgramTuning::choiceCount; ++position)
    {
        const int value = ProgramTuning::choiceToValue (position);
        // The choice list leaves out values 20 to 127, so from position 20 on the value is the
        // position plus 108: position 20 gives 128 and position 31 gives 139.
        EXPECT_EQ (value, position < 20 ? position : position + 108);
        EXPECT_EQ (ProgramTuning::valueToChoice (value), position);
    }
}

TEST (ProgramData, ParameterTextsClampToTheDescriptorRange)
{
    ProgramData p;
    juce::MemoryBlock b (p.getBytes(), 1024);
    // 9 is held at the upper limit 4, whose text is POLY, instead of giving an empty text or
    // reading past the table.
    b[21] = 9; // voice type beyond 4
    b[22] = 1; // TRI
    b[28] = 0; // SQR
    b[38] = 2; // USER
    p.setBytes (b);
    EXPECT_EQ (ProgramData::getParameterText (p.getBytes(), 1, 3), "POLY");
    EXPECT_EQ (ProgramData::getParameterText (p.getBytes(), 1, 4), "TRI");
    EXPECT_EQ (ProgramData::getParameterText (p.getBytes(), 1, 10), "SQR");
    EXPECT_EQ (ProgramData::getParameterText (p.getBytes(), 1, 16), "USER");

    // The bit extraction itself, on a descriptor that combines two bytes.
    const juce::uint8 record[4] = { 0xAB, 0xCD, 0, 0 };
    const ParameterGroup group{ 0, 4, nullptr, 0 };
    // Bits are counted from the top of the two bytes 0xABCD. Skipping four leaves the nibble B,
    // binary 1011, and as a signed 4-bit number that is 11 - 16 = -5.
    const ParameterDescriptor high{ "h", "h", -8, 7, 0, 2, 4, 4, true, 0 };
    const ParameterDescriptor wide{ "w", "w", 0, 0, 0, 2, 0, 16, false, 0 };
    // This value begins at byte 3 and spans two bytes, so it would need byte 4 of a group that is
    // four bytes long. The result is 0 and nothing beyond the record is read.
    const ParameterDescriptor outside{ "o", "o", 0, 0, 3, 2, 0, 8, false, 0 };
    EXPECT_EQ (ProgramParameters::getValue (record, group, high), -5) << "0xB sign-extended from 4 bits";
    EXPECT_EQ ((juce::uint16) ProgramParameters::getValue (record, group, wide), 0xABCD);
    EXPECT_EQ (ProgramParameters::getValue (record, group, outside), 0);
}

TEST (ProgramData, SetBytesCutsOrZeroFills)
{
    ProgramData p;
    juce::MemoryBlock shortBlock ("0123456789", 10);
    p.setBytes (shortBlock);
    EXPECT_EQ (std::memcmp (p.getBytes(), "0123456789", 10), 0);
    for (int i = 10; i < 1024; ++i)
        ASSERT_EQ (p.getBytes()[i], 0);
    EXPECT_EQ (p.getDigest(), md5Of (p.getBytes()));

    // The block is longer than a record, with markers on both sides of the limit: index 1023 is
    // the last byte kept and 1024 the first one cut off.
    juce::MemoryBlock longBlock (2000, true);
    longBlock[1023] = 7;
    longBlock[1024] = 9;
    p.setBytes (longBlock);
    EXPECT_EQ (p.getBytes()[1023], 7);
    EXPECT_EQ (p.getDigest(), md5Of (p.getBytes()));

    ProgramInformation info{ "me", "warm" };
    p.setInformation (info);
    p.initialize();
    EXPECT_EQ (p.getName(), "Init Program");
    EXPECT_EQ (p.getInformation(), info) << "initialize keeps the texts";
    EXPECT_EQ (p.getDigest(), md5Of (p.getBytes())) << "the digest follows the bytes back to the init program";

    // Assigning a program copies its information texts along with the bytes and digest.
    ProgramData copy;
    copy = p;
    EXPECT_EQ (copy.getDigest(), p.getDigest());
    EXPECT_EQ (copy.getInformation(), info);
}

TEST (ProgramData, SerializedFormRoundTrips)
{
    ProgramData p;
    p.setName ("Lead");
    p.setScaleSet (130);
    // Non-ASCII letters, characters that XML must escape and a line break all have to come back
    // unchanged.
    p.setInformation ({ juce::String::fromUTF8 ("山田 & <co>"), "line1\nline2" });

    auto serialized = p.serialize();
    const auto document = ProgramInformationXmlReaderWriter::createDocument (p.getInformation());
    // The sum is the container header (32), a section header and the record (32 + 1024), then a
    // section header, the document's UTF-8 bytes and one more byte after the text.
    EXPECT_EQ (serialized.getData().getSize(), (size_t) (32 + 32 + 1024 + 32 + document.getNumBytesAsUTF8() + 1));
    EXPECT_TRUE (document.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    ProgramData back;
    EXPECT_TRUE (back.deserialize (serialized));
    EXPECT_EQ (back.getName(), "Lead        ");
    EXPECT_EQ (std::memcmp (back.getBytes(), p.getBytes(), 1024), 0);
    EXPECT_EQ (back.getDigest(), p.getDigest());
    EXPECT_EQ (back.getInformation(), p.getInformation());

    ProgramInformation empty;
    // Empty texts are written here as an opening and a closing tag, unlike the preset information,
    // which writes the short form.
    EXPECT_TRUE (ProgramInformationXmlReaderWriter::createDocument (empty).contains ("<Programmer></Programmer>"));
}

TEST (ProgramData, DeserializerResultCodes)
{
    const auto container = brsn_test::makeContainer;
    const ProgramInformation before{ "old programmer", "old comment" };
    // Each block starts from a program with a known name and texts, so it can tell whether the
    // reader left it alone, reset it or filled it.
    auto fresh = [&]
    {
        ProgramData p;
        p.setName ("Untouched");
        p.setInformation (before);
        return p;
    };

    {
        auto p = fresh();
        auto d = container ("brsnProg", [] (auto& w) { w.addSection ("brsnPrgD", "0123456789", 10); });
        EXPECT_EQ (ProgramDataDeserializer::deserialize (d, p), 0);
        EXPECT_EQ (p.getBytes()[9], '9');
        EXPECT_EQ (p.getBytes()[10], 0) << "zero-filled, not the init program";
        // The init program holds 0x53 at byte 160, so a zero here shows that the short section was
        // not laid over the initial record.
        EXPECT_EQ (p.getBytes()[160], 0);
        EXPECT_EQ (p.getDigest(), md5Of (p.getBytes()));
    }
    {
        auto p = fresh();
        // A container of the right kind without sections is valid: the record goes back to the
        // init program, and the result is 0.
        EXPECT_EQ (ProgramDataDeserializer::deserialize (container ("brsnProg", [] (auto&) {}), p), 0);
        EXPECT_EQ (p.getName(), "Init Program");
        EXPECT_EQ (p.getInformation(), before) << "information is not reset";
    }
    {
        auto p = fresh();
        auto digest = p.getDigest();
        EXPECT_EQ (ProgramDataDeserializer::deserialize (container ("brsnPrgD", [] (auto&) {}), p), 1);
        EXPECT_EQ (p.getName(), "Untouched   ");
        EXPECT_EQ (p.getDigest(), digest);
    }
    {
        auto p = fresh();
        data::SerializedData empty;
        EXPECT_EQ (ProgramDataDeserializer::deserialize (empty, p), 2);
        EXPECT_FALSE (p.deserialize (empty));
        // A block shorter than a header still has a tag to compare: the wrong kind.
        data::SerializedData stub (juce::MemoryBlock ("brsnP", 5));
        EXPECT_EQ (ProgramDataDeserializer::deserialize (stub, p), 1);
        auto truncated = p.serialize();
        // The cut leaves both 32-byte headers and 36 of the 1024 record bytes, so the section
        // announces more than is there. This is found before the program is touched.
        truncated.getData().setSize (100);
        EXPECT_EQ (ProgramDataDeserializer::deserialize (truncated, p), 2);
        EXPECT_EQ (p.getName(), "Untouched   ");
    }
    {
        auto p = fresh();
        auto d = container ("brsnProg",
                            [] (auto& w)
                            {
                                // The information section is put first on purpose. Its wrong root
                                // gives code 3, and the name then shows that the reset had
                                // happened but the data section was not reached.
                                w.addTextSection ("brsnPrgI", "<other/>");
                                w.addSection ("brsnPrgD", "X", 1);
                            });
        EXPECT_EQ (ProgramDataDeserializer::deserialize (d, p), 3);
        EXPECT_EQ (p.getName(), "Init Program") << "stopped before the data section";
    }
    {
        auto p = fresh();
        auto d =
            container ("brsnProg",
                       [] (auto& w)
                       {
                           w.addSection ("unknown", "zz", 2);
                           w.addTextSection (
                               "brsnPrgI", "<brsn_ProgramInformation><Comment>new</Comment></brsn_ProgramInformation>");
                       });
        EXPECT_EQ (ProgramDataDeserializer::deserialize (d, p), 0);
        EXPECT_EQ (p.getInformation().programmer, before.programmer) << "a missing child keeps its text";
        EXPECT_EQ (p.getInformation().comment, "new");
    }
    {
        auto p = fresh();
        auto d = container ("brsnProg", [] (auto& w) { w.addTextSection ("brsnPrgI", "<brsn_Prog"); });
        EXPECT_EQ (ProgramDataDeserializer::deserialize (d, p), 3);
    }
}

// Information documents are written directly, byte for byte as the framework's writer
// writes the same element tree: stored files and the serialized records rely on it.
TEST (ProgramData, InformationDocumentsAreTheTreeWritersBytes)
{
    std::vector<juce::String> texts = {
        "",
        " ",
        "   ",
        "Lead by J. Doe",
        "a&b<c>\"d'e",
        "tab\tand\rreturn\nnewline",
        "^`caret and grave",
        juce::String::fromUTF8 ("山田 & <co>"),
        juce::String::fromUTF8 ("emoji \xF0\x9F\x98\x80 end"),
        juce::String::charToString (1) + "control",
        juce::String::fromUTF8 ("\xC2\xA0no-break"),
    };
    // A fixed seed repeats the same texts on each run, so the index in a failure message leads
    // back to the same text.
    juce::Random random (58314);
    for (int i = 0; i < 300; ++i)
    {
        juce::String text;
        for (int n = random.nextInt (12); n > 0; --n)
        {
            // The four ranges need one, two, three and four bytes in UTF-8. They leave out zero,
            // which would end a string, and the surrogate range, which holds no characters.
            const juce::juce_wchar ranges[][2] = {
                { 1, 127 }, { 128, 0x7FF }, { 0x3000, 0x9FFF }, { 0x10000, 0x1FFFF }
            };
            const auto& r = ranges[random.nextInt (4)];
            // nextInt excludes its limit, so the + 1 makes the upper end reachable: for { 1, 127 }
            // it yields 0 to 126, which gives 1 to 127.
            text += juce::String::charToString ((juce::juce_wchar) (r[0] + random.nextInt (r[1] - r[0] + 1)));
        }
        texts.push_back (text);
    }

    for (size_t i = 0; i < texts.size(); ++i)
    {
        // The second field takes its text from the opposite end of the list, so the two nearly
        // always differ and swapped fields would show.
        const ProgramInformation program{ texts[i], texts[texts.size() - 1 - i] };
        EXPECT_EQ (ProgramInformationXmlReaderWriter::createDocument (program),
                   ProgramInformationXmlReaderWriter::createXml (program)->toString())
            << "text " << i;
        const TuneOctInformation octave{ texts[i], texts[i] };
        EXPECT_EQ (TuneOctInformationXmlReaderWriter::createDocument (octave),
                   TuneOctInformationXmlReaderWriter::createXml (octave)->toString())
            << "text " << i;
    }
}
