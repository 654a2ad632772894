/*
 * Saves whole libraries as zip archives, reads them back, and checks the archive's bytes and the
 * result codes. An archive holds the data as separate members and an index, FileInformation.xml,
 * which names them; the reader finds members through the index and not by fixed names. Some tests
 * write through LibraryFileWriter into a temporary home folder, others build a small archive in
 * memory and give it to LibraryFileReader. For both classes 0 is success, and other codes tell
 * what went wrong. Two tests look at what unfinished or failed saves leave in the folder.
 */
#include "file/LibraryFile.h"
#include "TempHome.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"
#include "file/ZipLibraryFile.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Zip fields are little-endian on disk whatever the machine, and their offsets need not be
// aligned.
juce::uint16 u16 (const juce::MemoryBlock& b, size_t at)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + at);
}
juce::uint32 u32 (const juce::MemoryBlock& b, size_t at)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at);
}

// Local headers of an archive in file order: name, method, time, date.
struct LocalHeader
{
    juce::String name;
    int method, time, date;
};
// Walks the archive from its first byte, header by header, without the central directory, so it
// shows the members in the order they were written. It stops at the first position without a local
// header signature, which in a complete archive is where the central directory begins.
std::vector<LocalHeader> localHeaders (const juce::MemoryBlock& zip)
{
    std::vector<LocalHeader> headers;
    size_t pos = 0;
    // 30 is the length of a local header's fixed part. The length test comes first, so that the
    // signature and the fields below are read inside the block.
    while (pos + 30 <= zip.getSize() && u32 (zip, pos) == 0x04034B50)
    {
        const size_t nameLength = u16 (zip, pos + 26);
        const size_t extra = u16 (zip, pos + 28);
        headers.push_back (
            { juce::String::fromUTF8 (static_cast<const char*> (zip.getData()) + pos + 30, (int) nameLength),
              u16 (zip, pos + 8), u16 (zip, pos + 10), u16 (zip, pos + 12) });
        // A member is its fixed header, name, extra field and packed data. For
        // FavoriteData.fav_data, 21 characters, the data starts at 51 if there is no extra field,
        // and the next header at 51 plus the packed size. That size is taken from the local
        // header, so the walk needs archives that store it there and not in a descriptor after the
        // data.
        pos += 30 + nameLength + extra + u32 (zip, pos + 18);
    }
    return headers;
}

// The contents are pasted in unescaped, so the caller must pass well-formed elements. The product
// is a parameter because the reader's result depends on it.
juce::String index (const char* product, const char* contents)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZervMSLibrarian_Data><Product>") + product +
           "</Product><Contents>" + contents + "</Contents></ZervMSLibrarian_Data>";
}

// Gives a value for the first place of the first bank only.
const char* const favoritesXml = "<brsn_Favorite><Bank><Data>9</Data></Bank></brsn_Favorite>";
const char* const programInfoXml =
    "<brsn_ProgramInformation><Programmer>p</Programmer><Comment>c</Comment></brsn_ProgramInformation>";

// A small archive: the given members, then the index.
juce::MemoryBlock archive (std::vector<std::pair<juce::String, juce::MemoryBlock>> members,
                           const juce::String& indexDocument)
{
    // Members keep the given order and the index goes last, as in a saved library. An empty index
    // text leaves the index out, which the case without an index needs.
    MemoryBasedZipBuilder builder;
    for (auto& [name, data] : members)
        builder.addEntry (name, data.getData(), data.getSize());
    if (indexDocument.isNotEmpty())
        builder.addEntry ("FileInformation.xml", indexDocument);
    juce::MemoryBlock result;
    juce::MemoryOutputStream out (result, false);
    EXPECT_TRUE (builder.writeToStream (out));
    return result;
}

// The size is that of the text alone, without its closing zero.
juce::MemoryBlock text (const char* t) { return juce::MemoryBlock (t, std::strlen (t)); }
// Zero-filled, for cases where the size of a binary decides.
juce::MemoryBlock bytes (size_t n) { return juce::MemoryBlock (n, true); }

// Complete in itself, one favorites entry and one program with both of its members, so a case can
// spoil a single thing.
const char* const oneProgram = "<FavoriteData><File>FavoriteData.fav_data</File></FavoriteData>"
                               "<ProgramData><Information>Prog_000.prog_info</"
                               "Information><ProgramBinary>Prog_000.prog_bin</ProgramBinary></ProgramData>";
} // namespace

TEST (LibraryFile, NewLibraryMembersOrderMethodAndStamps)
{
    brsn_test::TempHome home;
    LibraryData library;
    auto file = home.getFolder().getChildFile ("new.brsnlib");
    ASSERT_EQ (LibraryFileWriter (library).write (file), 0);

    juce::MemoryBlock zip;
    ASSERT_TRUE (file.loadFileAsData (zip));
    auto headers = localHeaders (zip);
    // One favorites member, then 500 programs, 6 scales and 6 octaves with two members each, and
    // the index: 1 + 1000 + 12 + 12 + 1. Program i stands at 1 + 2i and 2 + 2i, so
    // Prog_499.prog_info is number 1000.
    ASSERT_EQ (headers.size(), 1026u);
    EXPECT_EQ (headers[0].name, "FavoriteData.fav_data");
    EXPECT_EQ (headers[1].name, "Prog_000.prog_bin");
    EXPECT_EQ (headers[2].name, "Prog_000.prog_info");
    EXPECT_EQ (headers[1000].name, "Prog_499.prog_info");
    EXPECT_EQ (headers[1001].name, "TunS_000.TunS_bin");
    EXPECT_EQ (headers[1024].name, "TunO_005.TunO_info");
    EXPECT_EQ (headers[1025].name, "FileInformation.xml");
    for (auto& h : headers)
    {
        // Method 8 is deflate. The stamp checked with it is one fixed value for all members, so
        // the time of the save does not get into the bytes.
        ASSERT_EQ (h.method, 8) << h.name;
        ASSERT_EQ (h.time, 0x0000);
        ASSERT_EQ (h.date, 0x4221);
    }

    // Level 5: the same bytes deflate to what zlib makes at level 5.
    MemoryBasedZipUncompressor reader (file);
    // extractAll returns an error text; an empty one means success.
    ASSERT_EQ (reader.extractAll(), "");
    juce::MemoryBlock level5;
    const auto* prog = reader.find ("Prog_000.prog_bin");
    ASSERT_NE (prog, nullptr);
    ASSERT_TRUE (MemoryBasedZipBuilder::deflateRaw (prog->getData(), prog->getSize(), 5, level5));
    // Member 1 is Prog_000.prog_bin, as in the header list above. The comparison is of packed
    // sizes, not of the packed bytes.
    EXPECT_EQ (reader.getMembers()[1].compressedSize, level5.getSize());

    // The member is raw bytes, so its length is passed instead of relying on a closing zero.
    auto indexXml = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (reader.find ("FileInformation.xml")->getData()),
                                (int) reader.find ("FileInformation.xml")->getSize()));
    ASSERT_NE (indexXml, nullptr);
    auto* contents = indexXml->getChildByName ("Contents");
    EXPECT_EQ (contents->getIntAttribute ("NumProgramData"), 500);
    EXPECT_EQ (contents->getIntAttribute ("NumFavoriteData"), 1);
    EXPECT_EQ (contents->getIntAttribute ("NumTuneScaleData"), 6);
    // Attributes are checked by position as well as by name, because their order in the text is
    // fixed.
    EXPECT_EQ (contents->getAttributeName (0), "NumFavoriteData");
    EXPECT_EQ (contents->getAttributeName (4), "NumTuneOctData");
    EXPECT_EQ (indexXml->getChildByName ("Product")->getAllSubText(), "brisane");
}

TEST (LibraryFile, RoundTripKeepsEverySlot)
{
    brsn_test::TempHome home;
    LibraryData library;
    // Every seventh program, 72 in all, gets contents of its own and the others stay initial, so
    // slots shifted in the file would show up.
    for (int i = 0; i < 500; i += 7)
    {
        library.getProgram (i).setName ("Slot " + juce::String (i));
        // Characters outside ASCII test the encoding, and the markup characters test the escaping,
        // of the information documents.
        library.getProgram (i).setInformation ({ juce::String::fromUTF8 ("作者 ") + juce::String (i), "<&>" });
    }
    library.getFavorites().set (1, 2, 77);
    // The entries sit at the end of their tables, note 127 and key 11, where a copy that is too
    // short would lose them.
    library.getTuneScale (5).setEntry (127, 1, 2, 3);
    library.getTuneOct (4).setEntry (11, 4, 5, 6);
    auto file = home.getFolder().getChildFile ("lib.brsnlib");
    ASSERT_EQ (LibraryFileWriter (library).write (file), 0);

    LibraryData back;
    ASSERT_EQ (LibraryFileReader (back).read (file), 0);
    for (int i = 0; i < 500; ++i)
    {
        ASSERT_EQ (back.getProgram (i).getDigest(), library.getProgram (i).getDigest()) << i;
        // Compared apart from the digest, because these texts travel in a member of their own.
        ASSERT_EQ (back.getProgram (i).getInformation(), library.getProgram (i).getInformation()) << i;
    }
    EXPECT_EQ (back.getFavorites().get (1, 2), 77);
    EXPECT_EQ (back.getTuneScale (5).getDigest(), library.getTuneScale (5).getDigest());
    EXPECT_EQ (back.getTuneOct (4).getDigest(), library.getTuneOct (4).getDigest());
}

TEST (LibraryFile, ReaderResultCodes)
{
    // The size is a parameter: 1024 is a whole program, and the 1000 used below is refused as
    // short.
    const auto prog = [] (size_t n) { return std::make_pair (juce::String ("Prog_000.prog_bin"), bytes (n)); };
    const auto info = std::make_pair (juce::String ("Prog_000.prog_info"), text (programInfoXml));
    const auto fav = std::make_pair (juce::String ("FavoriteData.fav_data"), text (favoritesXml));
    struct Case
    {
        const char* what;
        juce::MemoryBlock zip;
        int expected;
    };
    // Codes 13 to 16 refuse the archive or index as a whole: 14 for no usable zip, 15 for no
    // readable index, 16 for a wrong structure, 13 for another product. A listed member that is
    // absent gives 17 for favorites, 18 for a program, 19 for a scale, 20 for an octave and 22 for
    // preset information. From 23 up the member is there, but its binary is too short or its
    // document has the wrong root.
    std::vector<Case> cases;
    // Begins with the letters PK, so these two bytes alone must not pass for a zip.
    cases.push_back ({ "not a zip", text ("PK? no, just text that is long enough to look at"), 14 });
    cases.push_back ({ "empty zip", archive ({}, {}), 14 });
    cases.push_back ({ "no index", archive ({ fav }, {}), 15 });
    cases.push_back ({ "index not XML", archive ({ { "FileInformation.xml", text ("<<<") } }, {}), 15 });
    cases.push_back ({ "other root", archive ({}, "<Other><Product>brisane</Product><Contents/></Other>"), 16 });
    cases.push_back (
        { "no Contents", archive ({}, "<ZervMSLibrarian_Data><Product>brisane</Product></ZervMSLibrarian_Data>"), 16 });
    // All listed members are present and whole, so the product name is the only reason to refuse.
    cases.push_back (
        { "other synthesizer", archive ({ fav, prog (1024), info }, index ("monologue", oneProgram)), 13 });
    cases.push_back (
        { "favorites member missing", archive ({ prog (1024), info }, index ("brisane", oneProgram)), 17 });
    cases.push_back (
        { "favorites not favorites",
          archive ({ { "FavoriteData.fav_data", text ("<x/>") }, prog (1024), info }, index ("brisane", oneProgram)),
          23 });
    cases.push_back ({ "program member missing", archive ({ fav, info }, index ("brisane", oneProgram)), 18 });
    // Member names are matched with their case: prog_000 does not serve for Prog_000.
    cases.push_back ({ "program member in other case",
                       archive ({ fav, { "prog_000.prog_bin", bytes (1024) }, info }, index ("brisane", oneProgram)),
                       18 });
    cases.push_back ({ "short program", archive ({ fav, prog (1000), info }, index ("brisane", oneProgram)), 24 });
    cases.push_back (
        { "bad program information",
          archive ({ fav, prog (1024), { "Prog_000.prog_info", text ("<x/>") } }, index ("brisane", oneProgram)), 27 });
    // The index lists nothing else. The result is about the preset information, so a missing
    // favorites or program entry does not stop the read before it.
    cases.push_back (
        { "preset information missing",
          archive ({}, index ("brisane", "<PresetInformation><File>PresetInformation.xml</File></PresetInformation>")),
          22 });
    cases.push_back (
        { "preset information wrong",
          archive ({ { "PresetInformation.xml", text ("<x/>") } },
                   index ("brisane", "<PresetInformation><File>PresetInformation.xml</File></PresetInformation>")),
          30 });
    const char* scale = "<TuneScaleData><Information>TunS_000.TunS_info</"
                        "Information><TuneScaleBinary>TunS_000.TunS_bin</TuneScaleBinary></TuneScaleData>";
    cases.push_back ({ "scale missing", archive ({}, index ("brisane", scale)), 19 });
    // One byte short of 384, with good information, so the size alone decides.
    cases.push_back ({ "scale short",
                       archive ({ { "TunS_000.TunS_bin", bytes (383) },
                                  { "TunS_000.TunS_info", text ("<dovrane_TuneScaleInformation/>") } },
                                index ("brisane", scale)),
                       25 });
    cases.push_back ({ "scale information wrong",
                       archive ({ { "TunS_000.TunS_bin", bytes (384) }, { "TunS_000.TunS_info", text ("<x/>") } },
                                index ("brisane", scale)),
                       28 });
    const char* octave = "<TuneOctData><Information>TunO_000.TunO_info</Information><TuneOctBinary>TunO_000.TunO_bin</"
                         "TuneOctBinary></TuneOctData>";
    cases.push_back ({ "octave missing", archive ({}, index ("brisane", octave)), 20 });
    // Again one byte short, of 36 this time.
    cases.push_back ({ "octave short",
                       archive ({ { "TunO_000.TunO_bin", bytes (35) },
                                  { "TunO_000.TunO_info", text ("<dovrane_TuneOctInformation/>") } },
                                index ("brisane", octave)),
                       26 });
    cases.push_back ({ "octave information wrong",
                       archive ({ { "TunO_000.TunO_bin", bytes (36) }, { "TunO_000.TunO_info", text ("<x/>") } },
                                index ("brisane", octave)),
                       29 });
    // The favorites member is both listed and present, yet the result is 17: under this product
    // name the reader does not use it.
    cases.push_back ({ "older product: favorites skipped",
                       archive ({ fav, prog (1024), info }, index ("dovrane", oneProgram)), 17 });
    // The program entry has no ProgramBinary, and Junk is no known entry. Both are passed over, so
    // it does not matter that no member x exists.
    cases.push_back (
        { "incomplete entries are skipped",
          archive ({ fav },
                   index ("brisane", "<FavoriteData><File>FavoriteData.fav_data</File></"
                                     "FavoriteData><ProgramData><Information>x</Information></ProgramData><Junk/>")),
          0 });

    for (auto& c : cases)
    {
        LibraryData library;
        library.getProgram (0).setName ("Untouched");
        const int result = LibraryFileReader (library).readFromMemory (c.zip);
        EXPECT_EQ (result, c.expected) << c.what;
        // A name set by setName reads back filled with spaces to 12 characters, hence the three at
        // the end. Results 0 and 17 are let through, so an untouched library is asked for only
        // with the other codes.
        const bool leftAlone = result == 0 || result == 17 || library.getProgram (0).getName() == "Untouched   ";
        EXPECT_TRUE (leftAlone) << c.what << ": a failed read leaves the library";
    }
}

TEST (LibraryFile, PartialLibrariesAndLongBinaries)
{
    const char* threePrograms =
        "<FavoriteData><File>FavoriteData.fav_data</File></FavoriteData>"
        "<ProgramData><Information>i</Information><ProgramBinary>a</ProgramBinary></ProgramData>"
        "<ProgramData><Information>i</Information><ProgramBinary>b</ProgramBinary></ProgramData>"
        "<ProgramData><Information>i</Information><ProgramBinary>c</ProgramBinary></ProgramData>";
    // The program's name starts at byte 4. The zero byte after the letter ends it, so the name
    // reads as that one letter.
    auto named = [] (char c, size_t size)
    {
        juce::MemoryBlock b (size, true);
        b[4] = c;
        return b;
    };
    // The three programs share the information member i, and their member names follow no pattern:
    // the order of the index decides which slot each one fills.
    auto zip = archive ({ { "FavoriteData.fav_data", text (favoritesXml) },
                          { "a", named ('A', 1024) },
                          { "b", named ('B', 2000) },
                          { "c", named ('C', 1024) },
                          { "i", text (programInfoXml) } },
                        index ("brisane", threePrograms));
    LibraryData library;
    // Slot 3 lies beyond the three programs of the archive. Reading Init Program there afterwards
    // shows that a successful read replaces the library and does not merge into it.
    library.getProgram (3).setName ("Old");
    ASSERT_EQ (LibraryFileReader (library).readFromMemory (zip), 0);
    EXPECT_EQ (library.getProgram (0).getName(), "A");
    EXPECT_EQ (library.getProgram (1).getName(), "B") << "a long binary is cut to 1024 bytes";
    EXPECT_EQ (library.getProgram (2).getName(), "C");
    EXPECT_EQ (library.getProgram (3).getName(), "Init Program");
    EXPECT_EQ (library.getProgram (2).getInformation().programmer, "p");
    EXPECT_EQ (library.getFavorites().get (0, 0), 9);
    // The favorites document has no value for this place, and the read still gives 1 for it.
    EXPECT_EQ (library.getFavorites().get (0, 1), 1);
}

// Saves killed part-way leave their hidden temporary files; the next save of the same
// file removes those no running save holds (a save keeps its temporary file locked).
TEST (LibraryFile, ASaveRemovesTheTemporaryFilesOfKilledSaves)
{
    brsn_test::TempHome home;
    // A folder of its own, so that the search at the end meets only the files of this test.
    const auto folder = home.getFolder().getChildFile ("songs");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("lib.brsnlib");
    auto make = [&] (const char* name)
    {
        auto f = folder.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("part of a library"));
        return f;
    };
    // A temporary name is a dot, the target's name, a dot and six characters. These two fit, and
    // no process holds a lock on them.
    const juce::File stale[] = { make (".lib.brsnlib.a1B2c3"), make (".lib.brsnlib.ZZZZZZ") };
    const auto running = make (".lib.brsnlib.Run123");
    // Each misses the pattern in one way: another library's name, eight characters at the end, no
    // leading dot.
    const juce::File others[] = { make (".other.brsnlib.a1B2c3"), make (".lib.brsnlib.toolong7"),
                                  make ("lib.brsnlib.a1B2c3") };
    // The link and the folder below fit the pattern by name but are not regular files, so both
    // must stay. The link points to a file that must stay as well.
    const auto link = folder.getChildFile (".lib.brsnlib.Lnk123");
    ASSERT_EQ (::symlink (others[0].getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile (".lib.brsnlib.Dir123").createDirectory());

    // Another process in the middle of its save holds the lock of its temporary file.
    int ready[2];
    // The pipe lets the child tell the parent that the lock is held.
    ASSERT_EQ (::pipe (ready), 0);
    // Made before the fork, so that the child needs nothing but system calls.
    const auto runningPath = running.getFullPathName().toStdString();
    const pid_t saver = ::fork();
    ASSERT_GE (saver, 0);
    if (saver == 0)
    {
        // The byte is sent only after flock has succeeded. The pause then keeps the process alive,
        // and the lock with it, until the kill.
        const int fd = ::open (runningPath.c_str(), O_RDWR);
        if (fd >= 0 && ::flock (fd, LOCK_EX) == 0)
            (void) ::write (ready[1], "1", 1);
        ::pause();
        ::_exit (0);
    }
    char byte = 0;
    // Waits until the child has its lock; a save started earlier could find the file unlocked and
    // remove it.
    ASSERT_EQ (::read (ready[0], &byte, 1), 1);

    LibraryData library;
    ASSERT_EQ (LibraryFileWriter (library).write (target), 0);
    for (auto& f : stale)
        EXPECT_FALSE (f.exists()) << f.getFileName() << " is left over from a killed save";
    EXPECT_TRUE (running.existsAsFile()) << "a running save's file stays";
    for (auto& f : others)
        EXPECT_TRUE (f.existsAsFile()) << f.getFileName() << " is not a temporary file of this library";
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (folder.getChildFile (".lib.brsnlib.Dir123").isDirectory());

    ::kill (saver, SIGKILL);
    ::waitpid (saver, nullptr, 0);
    ::close (ready[0]);
    ::close (ready[1]);
    // The lock ends with the process that holds it, and waitpid has made sure that the process is
    // gone before this save looks.
    ASSERT_EQ (LibraryFileWriter (library).write (target), 0);
    EXPECT_FALSE (running.exists()) << "killed: its file goes with the next save";
    // The six question marks match exactly six characters, so toolong7 is not counted, and the
    // search is for files, so neither is Dir123.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".lib.brsnlib.??????").size(), 1)
        << "only the link is left, and no temporary file of the saves themselves";
}

TEST (LibraryFile, FailedSaveLeavesTheOldFileWhole)
{
    brsn_test::TempHome home;
    LibraryData library;
    auto file = home.getFolder().getChildFile ("keep.brsnlib");
    ASSERT_EQ (LibraryFileWriter (library).write (file), 0);
    juce::MemoryBlock before;
    file.loadFileAsData (before);

    // A read-only folder: the new file cannot be created beside the old one.
    auto folder = file.getParentDirectory();
    folder.setReadOnly (true);
    library.getProgram (0).setName ("Changed");
    // The result is kept and the folder made writable again before anything is checked, since a
    // folder left read-only could not be emptied afterwards.
    const int result = LibraryFileWriter (library).write (file);
    folder.setReadOnly (false);
    if (::geteuid() != 0) // root writes anyway
    {
        EXPECT_EQ (result, 2);
        juce::MemoryBlock after;
        file.loadFileAsData (after);
        EXPECT_EQ (after, before);
    }
    // Temporary names begin with a dot, so this pattern would find one.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".*").size(), 0) << "no temporary file stays";

    auto asFolder = home.getFolder().getChildFile ("folder.brsnlib");
    asFolder.createDirectory();
    // Result 1 is a target that is itself a folder. Result 2 means that the new file could not be
    // created, below for want of a parent folder and above for want of write permission.
    EXPECT_EQ (LibraryFileWriter (library).write (asFolder), 1);
    EXPECT_TRUE (asFolder.isDirectory());

    EXPECT_EQ (LibraryFileWriter (library).write (home.getFolder().getChildFile ("no/such/folder/x.brsnlib")), 2);
}

// The index is written directly; it must be what the framework's writer makes of the
// same tree, attribute wrapping included: re-writing its parse gives the same bytes.
TEST (LibraryFile, IndexDocumentIsTheTreeWritersBytes)
{
    LibraryData library;
    // Holds entries of all five kinds, so the index has each entry form and a full set of counts.
    ZipLibraryFileWriter full;
    full.addFavorites (library.getFavorites());
    PresetInformation information;
    // Angle brackets, ampersand and quotes each need care in XML, and the direct writer must
    // escape them in the same form as the framework.
    information.name = "Set <1> & \"2\"";
    full.addPresetInformation (information);
    for (int i = 0; i < 3; ++i)
        full.addProgram (library.getProgram (i));
    full.addTuneScale (library.getTuneScale (0));
    full.addTuneOct (library.getTuneOct (0));

    ZipLibraryFileWriter tuning;
    tuning.setIndexVariant ("older product", false);
    tuning.addTuneScale (library.getTuneScale (1));

    // With no entries added there must still be a document that parses.
    ZipLibraryFileWriter empty;
    for (auto* writer : { &full, &tuning, &empty })
    {
        const auto document = writer->createIndexDocument();
        auto tree = juce::parseXML (document);
        ASSERT_NE (tree, nullptr) << document;
        // toString is called with its default format, so line ends, indents and wrapping are
        // compared as well as the contents.
        EXPECT_EQ (tree->toString(), document);
    }
    // The attributes are too long for one line, so this one starts a new line below the first
    // attribute: 2 spaces of indent and 10 characters for the opening tag and its space make the
    // 12.
    EXPECT_TRUE (full.createIndexDocument().contains ("\r\n            NumTuneScaleData=")) // wrapped
        << full.createIndexDocument();
}
