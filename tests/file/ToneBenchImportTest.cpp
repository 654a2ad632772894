#include "file/ToneBenchImport.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Builds ToneBench files as that tool writes them: eight tag bytes per header.
struct ToneBenchBuilder
{
    juce::MemoryOutputStream out;

    static void header (juce::MemoryOutputStream& o, const char* tag, juce::uint32 dataSize, juce::uint32 items)
    {
        char field[8]{};
        std::memcpy (field, tag, std::min<size_t> (8, std::strlen (tag)));
        o.write (field, 8);
        o.writeShort (32);
        o.writeInt ((int) dataSize);
        o.writeShort (0);
        o.writeShort (0);
        o.writeShort (0);
        o.writeInt ((int) items);
        o.writeInt (0);
        o.writeInt (-1);
    }

    static juce::MemoryBlock programs (int count, const char* recordTag = "58314PrgD", const char* programmer = nullptr)
    {
        juce::MemoryOutputStream body;
        for (int i = 0; i < 500; ++i)
        {
            header (body, recordTag, 1168, 1);
            ProgramData p;
            p.setName ("TB " + juce::String (i));
            body.write (p.getBytes(), 1024);
            body.writeRepeatedByte (0, 32);
            char text[24]{};
            const juce::String who = programmer != nullptr ? juce::String (programmer) : "maker " + juce::String (i);
            std::memcpy (text, who.toRawUTF8(), std::min<size_t> (24, who.getNumBytesAsUTF8()));
            body.write (text, 24);
            char comment[64]{};
            std::strcpy (comment, "a comment");
            body.write (comment, 64);
            body.writeRepeatedByte (0, 24);
        }
        juce::MemoryOutputStream section;
        header (section, "58314PrgS", (juce::uint32) body.getDataSize(), (juce::uint32) count);
        section << body.getMemoryBlock();
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock global()
    {
        juce::MemoryOutputStream section;
        header (section, "58314GlbD", 80, 1);
        juce::uint8 data[80]{};
        for (int i = 0; i < 16; ++i)
        {
            data[28 + 2 * i] = (juce::uint8) ((400 + i) & 0xFF);
            data[29 + 2 * i] = (juce::uint8) ((400 + i) >> 8);
        }
        section.write (data, 80);
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock other()
    {
        juce::MemoryOutputStream section;
        header (section, "58314Xyz", 10, 1);
        section.writeRepeatedByte (7, 10);
        return section.getMemoryBlock();
    }

    static juce::MemoryBlock file (std::vector<juce::MemoryBlock> sections, const char* tag = "58314AllD")
    {
        juce::MemoryOutputStream body;
        for (auto& s : sections)
            body << s;
        juce::MemoryOutputStream whole;
        header (whole, tag, (juce::uint32) body.getDataSize(), 3);
        whole << body.getMemoryBlock();
        return whole.getMemoryBlock();
    }
};

int import (const juce::MemoryBlock& bytes, LibraryData& library)
{
    juce::MemoryInputStream in (bytes, false);
    return ToneBenchLibraryDataImporter (library).readFromStream (in);
}
} // namespace

TEST (ToneBenchImport, ProgramsTextsAndFavoritesInAnySectionOrder)
{
    using B = ToneBenchBuilder;
    for (auto& order : { B::file ({ B::programs (500), B::global(), B::other() }),
                         B::file ({ B::global(), B::programs (500), B::other() }),
                         B::file ({ B::other(), B::global(), B::programs (500) }) })
    {
        LibraryData library;
        ASSERT_EQ (import (order, library), 0);
        EXPECT_EQ (library.getProgram (0).getName(), "TB 0        ");
        EXPECT_EQ (library.getProgram (499).getName(), "TB 499      ");
        EXPECT_EQ (library.getProgram (7).getInformation().programmer, "maker 7");
        EXPECT_EQ (library.getProgram (7).getInformation().comment, "a comment");
        EXPECT_EQ (library.getFavorites().get (0, 0), 400);
        EXPECT_EQ (library.getFavorites().get (1, 7), 415);
        EXPECT_EQ (library.getProgram (3).getDigest(), ProgramData (library.getProgram (3)).getDigest());
    }

    LibraryData full;
    ASSERT_EQ (
        import (B::file ({ B::programs (500, "58314PrgD", "exactly twenty-four char"), B::global(), B::other() }),
                full),
        0);
    EXPECT_EQ (full.getProgram (0).getInformation().programmer, "exactly twenty-four char")
        << "24 characters, no zero byte";
}

TEST (ToneBenchImport, ResultCodes)
{
    using B = ToneBenchBuilder;
    auto truncatedPrograms = B::programs (500);
    truncatedPrograms.setSize (32 + 100 * 1200 + 10);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int expected;
    };
    const Case cases[] = {
        { "shorter than a header", juce::MemoryBlock (20, true), 4 },
        { "another file kind", B::file ({ B::programs (500), B::global(), B::other() }, "brsnLibD"), 5 },
        { "only two sections", B::file ({ B::programs (500), B::global() }), 3 },
        { "499 programs", B::file ({ B::programs (499), B::global(), B::other() }), 12 },
        { "a record of another kind", B::file ({ B::programs (500, "58314GlbD"), B::global(), B::other() }), 8 },
        { "cut inside the programs", B::file ({ truncatedPrograms }), 7 },
    };
    for (auto& c : cases)
    {
        LibraryData library;
        EXPECT_EQ (import (c.bytes, library), c.expected) << c.what;
    }

    brsn_test::TempHome home;
    LibraryData library;
    EXPECT_EQ (ToneBenchLibraryDataImporter (library).read (home.getFolder().getChildFile ("missing.brsn_all")), 1);
    auto file = home.getFolder().getChildFile ("set.brsn_all");
    file.replaceWithData (B::file ({ B::programs (500), B::global(), B::other() }).getData(),
                          B::file ({ B::programs (500), B::global(), B::other() }).getSize());
    EXPECT_EQ (ToneBenchLibraryDataImporter (library).read (file), 0);
}
