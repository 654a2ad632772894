/*
 * Feeds damaged input to the library, program, unit and ToneBench readers and checks the codes
 * they return. The first test builds a good archive, container and unit package once, then hands
 * mutated copies and pure noise to the readers for 300 rounds and checks that the codes stay in
 * range. The second puts one UTF-8 lead byte at a chosen spot and expects an exact code or text.
 * Where a member name must hold that byte, patch changes the finished archive, so it has to run
 * between building and reading.
 */
#include "ToneBenchSample.h"
#include "ZipSample.h"
#include "data/LibraryData.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/ToneBenchImport.h"
#include "file/UserUnitFiles.h"
#include "file/ZipLibraryFile.h"

#include <gtest/gtest.h>
#include <random>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Flips, overwrites, cuts or extends a copy of the input at random places.
juce::MemoryBlock mutate (const juce::MemoryBlock& original, std::mt19937& random)
{
    // Works on a copy, so the caller can damage the same good bytes again in the next round.
    juce::MemoryBlock m (original);
    const int edits = 1 + (int) (random() % 8);
    // The size check ends the loop once a cut has emptied the block; without it the modulo below
    // would divide by zero.
    for (int e = 0; e < edits && m.getSize() > 0; ++e)
    {
        // Drawn anew for each edit because a cut may have shrunk the block; the result is always a
        // valid index, 0 to size - 1.
        const size_t at = random() % m.getSize();
        switch (random() % 4)
        {
            case 0:
                // Flips exactly one bit, so this edit always changes the byte: 0x50 with bit 3
                // becomes 0x58.
                m[at] = (char) (m[at] ^ (1 << (random() % 8)));
                break;
            case 1:
                // The random value may equal the old one, so a mutated copy can come out identical
                // to the original.
                m[at] = (char) random();
                break;
            case 2:
                // Keeps only the bytes before the position; at position 0 nothing is left and the
                // loop ends.
                m.setSize (at);
                break;
            default:
                // Writes up to four bytes and stops at the end of the block: with 10 bytes and
                // position 8, only bytes 8 and 9 change.
                for (int i = 0; i < 4 && at + (size_t) i < m.getSize(); ++i)
                    m[at + (size_t) i] = (char) 0xFF;
                break;
        }
    }
    return m;
}
} // namespace

// Damaged input of every kind gives a result code, never a crash or a hang.
TEST (Mutations, DamagedInputGivesResultCodes)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round comes up again with the same draws.
    std::mt19937 random (58314);

    LibraryData library;
    library.getProgram (1).setName ("Mutant");
    juce::MemoryBlock archive;
    ASSERT_TRUE (LibraryFileWriter (library).buildArchive (archive));
    const auto container = library.getProgram (1).serialize().getData();

    MemoryBasedZipBuilder unit;
    unit.addEntry ("u/manifest.json", juce::String ("{ \"header\": { \"platform\": \"brisane\", \"module\": \"osc\", "
                                                    "\"api\": \"1.0-0\", \"dev_id\": 1, \"prg_id\": 2, \"version\": "
                                                    "\"1.0-0\", \"name\": \"n\", \"num_param\": 0 } }"));
    unit.addEntry ("u/payload.bin", juce::String ("UOSC payload"));
    juce::MemoryBlock unitArchive;
    // The false makes the stream start at the beginning of the block instead of appending to it.
    juce::MemoryOutputStream out (unitArchive, false);
    ASSERT_TRUE (unit.writeToStream (out));
    // The stream grows its block ahead of need; flushing trims it to the bytes written, so the
    // mutations hit the package and not spare room behind it.
    out.flush();

    int accepted = 0;
    for (int round = 0; round < 300; ++round)
    {
        // A fresh target in each round keeps a half-read library from influencing the next result.
        LibraryData target;
        const int r = LibraryFileReader (target).readFromMemory (mutate (archive, random));
        // Any code in the range will do, as the damage is random; the assertion stops the test at
        // the first code outside it.
        ASSERT_TRUE (r >= 0 && r <= 41) << r;
        accepted += r == 0 ? 1 : 0;

        ProgramData program;
        const int d = ProgramDataDeserializer::deserialize (data::SerializedData (mutate (container, random)), program);
        ASSERT_TRUE (d >= 0 && d <= 3);

        UserUnitData unitData;
        const int u = UserUnitFileReader (unitData).readFromMemory (mutate (unitArchive, random));
        ASSERT_TRUE (u >= 0 && u <= 41);

        // Gives 64 to 4063 bytes, with no valid structure to start from, unlike the mutated
        // samples.
        juce::MemoryBlock noise (64 + random() % 4000);
        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = (char) random();
        // The false means the stream reads noise in place without copying it, so the block must
        // outlive the stream.
        juce::MemoryInputStream in (noise, false);
        LibraryData fromNoise;
        const int t = ToneBenchLibraryDataImporter (fromNoise).readFromStream (in);
        ASSERT_TRUE (t >= 0 && t <= 41);
    }
    // Some copies may still read well, so the check only asks that at least one of the 300
    // archives was refused.
    EXPECT_LT (accepted, 300) << "the mutations do damage";
}

namespace
{
using brsn_test::bytesOf;
using brsn_test::zipOf;

// Replaces every occurrence of a byte string (member names sit in two headers).
void patch (juce::MemoryBlock& block, const std::string& from, const std::string& to)
{
    // Equal lengths keep the offsets and sizes in the archive valid. A mismatch leaves only this
    // helper, and the calling test goes on with the unpatched block.
    ASSERT_EQ (from.size(), to.size());
    auto* p = static_cast<char*> (block.getData());
    // Adding on the left avoids an unsigned wrap when the block is shorter than the text: 18 <= 10
    // is false, so nothing is read. The loop goes on after a match to reach the second header.
    for (size_t i = 0; i + from.size() <= block.getSize(); ++i)
        if (std::memcmp (p + i, from.data(), from.size()) == 0)
            std::memcpy (p + i, to.data(), to.size());
}

// The member names in here must match the names the tests give to zipOf, or the readers report a
// missing member instead of the fault under test.
const std::string libraryIndex =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZervMSLibrarian_Data><Product>brisane</Product><Contents>"
    "<FavoriteData><File>FavoriteData.fav_data</File></FavoriteData><ProgramData><Information>Prog_000.prog_info"
    "</Information><ProgramBinary>Prog_000.prog_bin</ProgramBinary></ProgramData></Contents></ZervMSLibrarian_Data>";
const std::string favorites = "<brsn_Favorite><Bank><Data>9</Data></Bank></brsn_Favorite>";
const std::string information =
    "<brsn_ProgramInformation><Programmer>p</Programmer><Comment>c</Comment></brsn_ProgramInformation>";
} // namespace

// A text that ends in the lead byte of a multi-byte sequence, in every kind of outside
// input: a result code or a clean text, never a read past the end (run under scripts/asan).
TEST (Mutations, BrokenUtf8InEveryFileKind)
{
    // 0xF0 announces a four-byte sequence, so a decoder that trusts it would look for three more
    // bytes after the end.
    const std::string lead = "\xF0";
    const auto library = [] (const std::string& index, const std::string& fav, const std::string& info)
    {
        LibraryData target;
        return LibraryFileReader (target).readFromMemory (
            zipOf ({ { "FavoriteData.fav_data", bytesOf (fav) },
                     { "Prog_000.prog_bin", juce::MemoryBlock (1024, true) },
                     { "Prog_000.prog_info", bytesOf (info) },
                     { "FileInformation.xml", bytesOf (index) } }));
    };
    // This baseline shows that the codes below come from the added byte and the cuts, not from the
    // sample.
    EXPECT_EQ (library (libraryIndex, favorites, information), 0) << "the sample itself reads";
    EXPECT_EQ (library (libraryIndex + lead, favorites, information), 0) << "after the document element: not read";
    // The XML declaration takes 38 characters and the opening root tag 22, so the cut at 60 leaves
    // the lead byte as the first content of an unclosed root.
    EXPECT_EQ (library (libraryIndex.substr (0, 60) + lead, favorites, information), 15) << "index";
    // Thirty characters end right after the "</" that follows the 9, so the lead byte stands where
    // a tag name is expected.
    EXPECT_EQ (library (libraryIndex, favorites.substr (0, 30) + lead, information), 23) << "favorites";
    // Fifty characters end just before the ">" of the closing Programmer tag, so the lead byte
    // runs on from the tag name.
    EXPECT_EQ (library (libraryIndex, favorites, information.substr (0, 50) + lead), 27) << "program information";

    // Preset information, through the archive reader that preset packages use.
    {
        auto zip = zipOf ({ { "PresetInformation.xml", bytesOf ("<brsn_Preset><Name>n" + lead) },
                            { "FileInformation.xml",
                              bytesOf ("<ZervMSLibrarian_Data><Product>brisane</Product><Contents><PresetInformation>"
                                       "<File>PresetInformation.xml</File></PresetInformation></Contents>"
                                       "</ZervMSLibrarian_Data>") } });
        EXPECT_EQ (ZipLibraryFileReader (zip).read(), 30) << "preset information";
    }

    // A member name ending in a lead byte is a name of its own: the member is missing.
    {
        // The "#" holds the place of the lead byte while the archive is built; the index text has
        // no such name, so patch touches only the headers.
        auto zip = zipOf ({ { "FavoriteData.fav_data", bytesOf (favorites) },
                            { "Prog_000.prog_bin", juce::MemoryBlock (1024, true) },
                            { "Prog_000.prog_inf#", bytesOf (information) },
                            { "FileInformation.xml", bytesOf (libraryIndex) } });
        patch (zip, "Prog_000.prog_inf#", "Prog_000.prog_inf" + lead);
        LibraryData target;
        // The index still asks for Prog_000.prog_info, which differs from the patched name in its
        // last byte, so the lookup finds nothing.
        EXPECT_EQ (LibraryFileReader (target).readFromMemory (zip), 18) << "member name";
    }

    // Serialized containers, as undo steps and the clipboard carry them.
    {
        // Builds a container with a zeroed data section of the given size and an information
        // section that breaks off at the lead byte. Both sections go in before finish is called
        // with the container's tag.
        const auto withInformation = [&lead] (const char* tag, const char* dataTag, const char* infoTag, size_t size)
        {
            data::SerializedData d;
            data::SerializedSectionDataWriter writer (d);
            juce::MemoryBlock body (size, true);
            writer.addSection (dataTag, body);
            const std::string info = "<x><Programmer>p" + lead;
            // The length is passed explicitly, so the lead byte is the very last byte of the
            // section and no terminator follows it.
            writer.addSection (infoTag, info.data(), info.size());
            writer.finish (tag);
            return d;
        };
        ProgramData program;
        EXPECT_EQ (
            ProgramDataDeserializer::deserialize (withInformation ("brsnProg", "brsnPrgD", "brsnPrgI", 1024), program),
            ProgramDataDeserializer::badInformation);
        TuneScaleData scale;
        EXPECT_EQ (scale.deserializeWithResult (withInformation ("dvrnTunS", "dvrnTunSD", "dvrnTunSI", 384)),
                   TuneScaleData::badInformation);
        data::SerializedData fav;
        data::SerializedSectionDataWriter writer (fav);
        const std::string doc = "<brsn_Favorite>" + lead;
        writer.addSection ("brsnFavD", doc.data(), doc.size());
        writer.finish ("brsnFavS");
        FavoriteData favoritesData;
        EXPECT_EQ (FavoriteDataDeserializer::deserialize (fav, favoritesData), FavoriteDataDeserializer::badDocument);
    }

    // A ToneBench programmer text of 24 bytes whose last one is a lead byte.
    {
        using B = brsn_test::ToneBenchBuilder;
        // The text is exactly 24 characters long, so index 23 is its last byte, the one
        // overwritten below once the file is built.
        auto file =
            B::file ({ B::programs (500, 500, "58314PrgD", "exactly twenty-four char"), B::global(), B::other() });
        auto* bytes = static_cast<char*> (file.getData());
        for (size_t i = 0; i + 24 <= file.getSize(); ++i)
            if (std::memcmp (bytes + i, "exactly twenty-four char", 24) == 0)
            {
                bytes[i + 23] = lead[0];
                break;
            }
        juce::MemoryInputStream in (file, false);
        LibraryData target;
        // Unlike the broken XML above, a broken text here does not fail the import; the damage
        // shows only in the text itself.
        ASSERT_EQ (ToneBenchLibraryDataImporter (target).readFromStream (in), 0);
        // EF BF BD is the UTF-8 form of U+FFFD, the replacement character: 23 characters survive
        // and the lone lead byte becomes this one.
        EXPECT_EQ (target.getProgram (0).getInformation().programmer,
                   juce::String::fromUTF8 ("exactly twenty-four cha\xEF\xBF\xBD"));
    }

    // A unit manifest, and a unit package whose payload name ends in a lead byte.
    {
        const std::string json = "{ \"header\": { \"platform\": \"brisane\", \"module\": \"osc\", \"api\": \"1.0-0\", "
                                 "\"dev_id\": 1, \"prg_id\": 2, \"version\": \"1.0-0\", \"name\": \"n\", "
                                 "\"num_param\": 0 } }";
        UserUnitData unitData;
        UserUnitFileReader reader (unitData);
        // The byte follows the closing brace, yet the manifest is refused, whereas the library
        // index above tolerates the same byte after its root element.
        EXPECT_EQ (reader.readFromMemory (zipOf ({ { "u/manifest.json", bytesOf (json + lead) },
                                                   { "u/payload.bin", bytesOf ("UOSC payload") } })),
                   38);
        // Code 38 covers more than one manifest fault, so the status text is checked to pin down
        // which one was found.
        EXPECT_EQ (reader.getStatus(), "Manifest is not UTF-8 text.");

        auto zip = zipOf ({ { "u/manifest.json", bytesOf (json) }, { "u/payload.bi#", bytesOf ("UOSC payload") } });
        patch (zip, "u/payload.bi#", "u/payload.bi" + lead);
        EXPECT_EQ (UserUnitFileReader (unitData).readFromMemory (zip), 37);
    }
}
