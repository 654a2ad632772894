/*
 * Feeds library images put together by ToneBenchBuilder to the importer, from memory and from
 * disk. Good images must give the same programs, texts and favorites whatever the order of their
 * three sections, and each kind of damage must give its own result code, with 0 for success. The
 * import helper hides the stream handling, so a test only supplies bytes and a library to fill.
 */
#include "file/ToneBenchImport.h"
#include "TempHome.h"
#include "ToneBenchSample.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
int import (const juce::MemoryBlock& bytes, LibraryData& library)
{
    // The stream refers to the caller's bytes without copying them, so the block has to outlive
    // the import, as it does here.
    juce::MemoryInputStream in (bytes, false);
    return ToneBenchLibraryDataImporter (library).readFromStream (in);
}
} // namespace

TEST (ToneBenchImport, ProgramsTextsAndFavoritesInAnySectionOrder)
{
    using B = brsn_test::ToneBenchBuilder;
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
        // The two values fit slots numbered straight on from 400, eight to each first index: 400 +
        // 1 * 8 + 7 = 415.
        EXPECT_EQ (library.getFavorites().get (1, 7), 415);
        EXPECT_EQ (library.getProgram (3).getDigest(), ProgramData (library.getProgram (3)).getDigest());
    }

    LibraryData full;
    ASSERT_EQ (
        import (B::file ({ B::programs (500, 500, "58314PrgD", "exactly twenty-four char"), B::global(), B::other() }),
                full),
        0);
    EXPECT_EQ (full.getProgram (0).getInformation().programmer, "exactly twenty-four char")
        << "24 characters, no zero byte";
}

TEST (ToneBenchImport, ResultCodes)
{
    using B = brsn_test::ToneBenchBuilder;
    auto truncatedPrograms = B::programs (500);
    // Cuts at byte 120,042, which is 10 bytes past a multiple of 1200 after the first 32, so the
    // data ends partway through a record. Although the other sections are absent as well, the
    // expected code is 7 for the cut and not 3 for too few sections.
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
        { "a record of another kind", B::file ({ B::programs (500, 500, "58314GlbD"), B::global(), B::other() }), 8 },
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
    // Both temporaries live until the call ends, so the pointer stays valid. They are built from
    // the same arguments, so the size of one fits the data of the other.
    file.replaceWithData (B::file ({ B::programs (500), B::global(), B::other() }).getData(),
                          B::file ({ B::programs (500), B::global(), B::other() }).getSize());
    EXPECT_EQ (ToneBenchLibraryDataImporter (library).read (file), 0);
}
