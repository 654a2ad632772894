/*
 * Checks how the file readers treat what a user may point them at: paths that cannot be opened,
 * pipes and devices, blank texts, and small crafted documents. everyReader wraps the readers in
 * one signature, file in and code out, so the first two tests can run the same files through them
 * all. The round-trip test writes and reads real files in a temporary folder, while the last two
 * mostly build their input in memory. Exact codes are expected throughout, so renumbering a
 * reader's results breaks these tests.
 */
#include "TempHome.h"
#include "ToneBenchSample.h"
#include "ZipSample.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/PresetFiles.h"
#include "file/ScalaFiles.h"
#include "file/SingleItemFiles.h"
#include "file/SysExMessageFile.h"
#include "file/ToneBenchImport.h"
#include "file/UserUnitFiles.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
using brsn_test::bytesOf;
using brsn_test::zipOf;

// Reserves the full length first, so half a million repeats do not reallocate along the way. The
// count must not be negative, as the cast would turn it into a huge size.
std::string repeated (const std::string& s, int times)
{
    std::string r;
    r.reserve (s.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        r += s;
    return r;
}

using Reader = std::function<int (const juce::File&)>;

// Every reader of a file the user names, by its file kind.
std::vector<std::pair<const char*, Reader>> everyReader()
{
    // The entries capture nothing and create their data object and reader inside the call, so no
    // state passes from one file to the next and a call may run on another thread. A new reader
    // added here is covered by both tests that loop over the list.
    return {
        { "library",
          [] (const juce::File& f)
          {
              LibraryData d;
              return LibraryFileReader (d).read (f);
          } },
        { "program",
          [] (const juce::File& f)
          {
              ProgramData d;
              return ProgramFileReader (d).read (f);
          } },
        { "user scale",
          [] (const juce::File& f)
          {
              TuneScaleData d;
              return TuneScaleFileReader (d).read (f);
          } },
        { "user octave",
          [] (const juce::File& f)
          {
              TuneOctData d;
              return TuneOctFileReader (d).read (f);
          } },
        { "preset",
          [] (const juce::File& f)
          {
              PresetData d;
              return PresetFileReader (d).read (f);
          } },
        { "unit",
          [] (const juce::File& f)
          {
              UserUnitData d;
              return UserUnitFileReader (d).read (f);
          } },
        { "ToneBench",
          [] (const juce::File& f)
          {
              LibraryData d;
              return ToneBenchLibraryDataImporter (d).read (f);
          } },
        { "Scala scale", [] (const juce::File& f) { return ScalaDataImporter().read (f); } },
        { "Scala map", [] (const juce::File& f) { return ScalaDataImporter().importMap (f); } },
    };
}
} // namespace

// A mistyped path or a folder is "Could not open file." from every reader, not a broken format.
TEST (OutsideInput, FilesThatCannotBeOpenedGiveCode1)
{
    brsn_test::TempHome home;
    // The parent folder "no" does not exist either, so this covers a wrong path as well as a wrong
    // name.
    const auto missing = home.getFolder().getChildFile ("no/such.file");
    // The folder carries a library file's extension, so its name alone gives no hint that it is
    // not a file.
    const auto folder = home.getFolder().getChildFile ("folder.brsnlib");
    ASSERT_TRUE (folder.createDirectory());

    // Unreadable needs a user the permissions apply to (CI runs as root).
    auto unreadable = home.getFolder().getChildFile ("locked.brsnlib");
    LibraryData library;
    // A complete library is written before access is taken away, so for the library reader the
    // permissions are the only thing that can make the read fail.
    ASSERT_EQ (LibraryFileWriter (library).write (unreadable), 0);
    const bool permissionsApply = ::geteuid() != 0;
    ::chmod (unreadable.getFullPathName().toRawUTF8(), 0);

    // The same three paths go to all readers whatever their extension, so opening has to fail
    // before any check of the format.
    for (auto& [kind, read] : everyReader())
    {
        EXPECT_EQ (read (missing), 1) << kind << ", missing";
        EXPECT_EQ (read (folder), 1) << kind << ", a folder";
        // Root can open the file in spite of mode 0, and the readers would then return codes about
        // its content.
        if (permissionsApply)
        {
            EXPECT_EQ (read (unreadable), 1) << kind << ", unreadable";
        }
    }
    ::chmod (unreadable.getFullPathName().toRawUTF8(), 0600);
}

// A pipe or a device named like one of our files: every reader gives "Could not open
// file." at once. A reader that opened the pipe would wait in open() for a writer, and
// one that trusted the size of the link to /dev/zero (0) would read without end.
TEST (OutsideInput, PipesAndDevicesAreRefusedWithoutBlocking)
{
    brsn_test::TempHome home;
    const auto pipe = home.getFolder().getChildFile ("pipe.brsnlib");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zero = home.getFolder().getChildFile ("zero.brsnlib");
    // The link has an ordinary name in the folder and leads to an endless source of zero bytes, so
    // the reader has to look at the target, not at the link.
    ASSERT_EQ (::symlink ("/dev/zero", zero.getFullPathName().toRawUTF8()), 0);

    auto readers = everyReader();
    // The SysEx reader is a static function that also fills a Contents object, so it is wrapped
    // here to fit the common signature.
    readers.emplace_back ("SysEx",
                          [] (const juce::File& f)
                          {
                              SysExMessageFile::Contents contents;
                              return SysExMessageFile::read (f, contents);
                          });
    for (auto& [kind, read] : readers)
        for (auto& file : { pipe, zero })
        {
            // On a thread of its own, so a reader that blocks fails the test instead of hanging it.
            auto done = std::make_shared<std::promise<int>>();
            // The promise is shared between this loop and the detached thread, because a blocked
            // thread can outlive the iteration. For the same reason the thread gets copies of the
            // reader and the file, not references.
            auto result = done->get_future();
            std::thread ([done, read = read, file] { done->set_value (read (file)); }).detach();
            // The wait limits how long a blocked reader can hold up the test; a reader that
            // refuses the file at once passes without delay.
            if (result.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
            {
                ADD_FAILURE() << kind << " blocks on " << file.getFileName();
                // A writer that comes and goes releases a reader waiting in open(); a reader
                // stuck in /dev/zero cannot be released.
                const int writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                // A non-blocking open for writing fails with -1 when nobody has the pipe open for
                // reading, so there may be nothing to close.
                if (writer >= 0)
                    ::close (writer);
                // If the thread is still stuck after five more seconds, the process ends at once
                // with code 1, without running exit handlers or static destructors while that
                // thread is alive.
                if (result.wait_for (std::chrono::seconds (5)) != std::future_status::ready)
                    std::_Exit (1);
                // The failure is already recorded, so the late result is not compared as well.
                continue;
            }
            EXPECT_EQ (result.get(), 1) << kind << ", " << file.getFileName();
        }
}

// Texts of only blanks, and texts with blanks around them, come back exactly.
TEST (OutsideInput, BlankTextsRoundTripThroughEveryFileKind)
{
    brsn_test::TempHome home;
    const char* texts[] = { " ", "   ", "\t", " \t ", "\n", " \n ", " lead", "trail  ", " both ", "" };
    for (auto* text : texts)
    {
        const juce::String t (text);
        // The comment is the text doubled, so for any text but the empty one, swapped fields would
        // show: " " goes in as programmer and "  " as comment.
        const ProgramInformation information{ t, t + t };
        // The brackets make blanks, tabs and line breaks visible in a failure message.
        const auto say = juce::String ("[") + text + "]";

        LibraryData library;
        library.getProgram (7).setInformation (information);
        // The loop reuses the same file names, so from the second text on, the write must fully
        // replace an existing file.
        const auto libraryFile = home.getFolder().getChildFile ("blank.brsnlib");
        ASSERT_EQ (LibraryFileWriter (library).write (libraryFile), 0);
        // Reading into a new object makes sure the texts compared below come from the file and not
        // from the object that was written.
        LibraryData libraryBack;
        ASSERT_EQ (LibraryFileReader (libraryBack).read (libraryFile), 0);
        EXPECT_EQ (libraryBack.getProgram (7).getInformation().programmer, t) << say << " library";
        EXPECT_EQ (libraryBack.getProgram (7).getInformation().comment, t + t) << say << " library";

        ProgramData program;
        program.setInformation (information);
        const auto programFile = home.getFolder().getChildFile ("blank.brsnprog");
        ASSERT_EQ (ProgramFileWriter (program).write (programFile), 0);
        ProgramData programBack;
        ASSERT_EQ (ProgramFileReader (programBack).read (programFile), 0);
        EXPECT_EQ (programBack.getInformation().programmer, t) << say << " program file";
        EXPECT_EQ (programBack.getInformation().comment, t + t) << say << " program file";

        PresetData preset;
        PresetInformation presetInformation;
        presetInformation.dataId = "blank";
        presetInformation.name = t;
        presetInformation.author = t + "x";
        presetInformation.copyright = t;
        preset.setInformation (presetInformation);
        preset.getProgram (499).setInformation (information);
        const auto presetFile = home.getFolder().getChildFile ("blank.brsnpreset");
        ASSERT_EQ (PresetFileWriter (preset).write (presetFile), 0);
        PresetData presetBack;
        ASSERT_EQ (PresetFileReader (presetBack).read (presetFile), 0);
        EXPECT_EQ (presetBack.getInformation().name, t) << say << " preset name";
        EXPECT_EQ (presetBack.getInformation().author, t + "x") << say << " preset author";
        EXPECT_EQ (presetBack.getInformation().copyright, t) << say << " preset copyright";
        EXPECT_EQ (presetBack.getProgram (499).getInformation().programmer, t) << say << " preset program";
    }
}

// Small crafted files that hung or crashed the readers: each gives its code at once.
TEST (OutsideInput, HostileDocumentsInArchives)
{
    // The archive holds nothing but the index, so the code tells how far the reader got with that
    // one document.
    const auto libraryWithIndex = [] (const std::string& index)
    {
        LibraryData target;
        return LibraryFileReader (target).readFromMemory (zipOf ({ { "FileInformation.xml", bytesOf (index) } }));
    };
    const std::string instruction = "<ZervMSLibrarian_Data><?x?>b</ZervMSLibrarian_Data>";
    // The tags take 22 and 23 characters, the instruction 5 and the letter 1, which makes 51; the
    // check catches an accidental edit of the crafted text.
    ASSERT_EQ (instruction.size(), 51u);
    EXPECT_EQ (libraryWithIndex (instruction), 16) << "well-formed, but no product and no contents";
    // The tags are balanced and come to 3,500,000 characters, so it is the depth that gets the
    // document refused, not a missing end tag.
    EXPECT_EQ (libraryWithIndex (repeated ("<a>", 500000) + repeated ("</a>", 500000)), 15) << "500,000 levels";
    // The document stops inside a character reference, before any digit or semicolon, so a reader
    // that scans on for them would leave the buffer.
    EXPECT_EQ (libraryWithIndex ("<ZervMSLibrarian_Data><Product>&#x"), 15) << "reference cut at the end";

    LibraryData target;
    const std::string index = "<ZervMSLibrarian_Data><Product>brisane</Product><Contents><ProgramData>"
                              "<Information>i</Information><ProgramBinary>b</ProgramBinary></ProgramData>"
                              "</Contents></ZervMSLibrarian_Data>";
    // The index is complete and both members it names exist, so the reader gets as far as the
    // program information, whose text breaks off in the same kind of reference.
    EXPECT_EQ (LibraryFileReader (target).readFromMemory (
                   zipOf ({ { "b", juce::MemoryBlock (1024, true) },
                            { "i", bytesOf ("<brsn_ProgramInformation><Programmer>&#x") },
                            { "FileInformation.xml", bytesOf (index) } })),
               27);

    // A unit manifest nested 300,000 arrays deep never reaches the recursive JSON reader.
    UserUnitData unit;
    UserUnitFileReader reader (unit);
    // With the outer object this makes 300,001 levels, properly closed, so a parser that recurses
    // per level could exhaust the stack.
    const auto deep = "{ \"header\": " + repeated ("[", 300000) + repeated ("]", 300000) + " }";
    EXPECT_EQ (reader.readFromMemory (
                   zipOf ({ { "u/manifest.json", bytesOf (deep) }, { "u/payload.bin", bytesOf ("UOSC") } })),
               38);
    // The status text proves that the depth check refused the manifest, since code 38 alone also
    // stands for other manifest faults.
    EXPECT_EQ (reader.getStatus(), "Manifest nests deeper than 32 levels.");

    // Brackets inside strings are text, not nesting.
    juce::MemoryBlock header;
    juce::String failure;
    juce::StringArray warnings;
    // Forty repeats give 80 opening brackets and no closing ones, well past the limit of 32 if
    // they were counted as nesting.
    const juce::String bracketsInText ("{ \"header\": { \"platform\": \"" + juce::String (repeated ("[{", 40)) +
                                       "\" } }");
    // Parsing still fails, but over the platform name, which shows that the manifest got past the
    // depth check.
    EXPECT_FALSE (ZipUserUnitFileReader::parseManifest (bracketsInText, header, failure, warnings));
    EXPECT_TRUE (failure.startsWith ("Wrong target platform.")) << failure;
}

// Empty blocks from files are never copied with a null source (UBSan under scripts/asan).
TEST (OutsideInput, EmptyBlocksFromFiles)
{
    data::SerializedData empty;
    {
        // The inner block ends the writer's life before the container is read.
        data::SerializedSectionDataWriter writer (empty);
        // A null pointer with length 0 makes an empty section; the reader has to accept it and
        // leave the program record zeroed.
        writer.addSection ("brsnPrgD", nullptr, 0);
        writer.finish ("brsnProg");
    }
    ProgramData program;
    EXPECT_EQ (ProgramDataDeserializer::deserialize (empty, program), ProgramDataDeserializer::succeeded);
    EXPECT_EQ (program.getBytes()[4], 0) << "an empty program section is an all-zero record";

    using B = brsn_test::ToneBenchBuilder;
    juce::MemoryOutputStream cut;
    // The first header announces 1168 * 500 = 584,000 bytes, but only one record header follows
    // and then the chunk ends, so the reader meets the end of the data where the first record
    // should start.
    B::header (cut, "58314PrgS", 1168 * 500, 500);
    B::header (cut, "58314PrgD", 1168, 1);
    const auto file = B::file ({ cut.getMemoryBlock() });
    juce::MemoryInputStream in (file, false);
    LibraryData library;
    EXPECT_EQ (ToneBenchLibraryDataImporter (library).readFromStream (in), 7) << "ends right after a record header";

    LibraryData fromNothing;
    // An empty block gets a code of its own, distinct from the 15 and 16 that a bad index gives.
    EXPECT_EQ (LibraryFileReader (fromNothing).readFromMemory (juce::MemoryBlock()), 14);

    UserUnitData unit;
    const std::string json =
        "{ \"header\": { \"platform\": \"brisane\", \"module\": \"osc\", \"api\": \"1.0-0\", "
        "\"dev_id\": 1, \"prg_id\": 2, \"version\": \"1.0-0\", \"name\": \"n\", \"num_param\": 0 } }";
    // The payload member exists and the manifest is complete, so the refusal rests on the
    // payload's zero length and not on a missing member.
    EXPECT_EQ (UserUnitFileReader (unit).readFromMemory (
                   zipOf ({ { "u/manifest.json", bytesOf (json) }, { "u/payload.bin", juce::MemoryBlock() } })),
               34)
        << "an empty payload";
}
