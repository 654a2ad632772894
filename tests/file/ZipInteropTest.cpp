/*
 * Compares the zip builder and extractor with independent tools, and tries the extractor on
 * damaged archives. Archives written here must pass unzip and Python's zipfile, and archives
 * written by Python must read back here, which guards against a writer and reader that agree only
 * with each other. The last test patches single fields of a small archive by byte offset, so that
 * the directory, the local header and the data contradict each other. The unzip and python3
 * commands have to be installed for the first three tests to pass.
 */
#include "TempHome.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"
#include "file/PresetFiles.h"
#include "file/SingleItemFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
// Runs a command and returns its exit code, with its output in `output`.
int run (const juce::StringArray& command, juce::String& output)
{
    juce::ChildProcess process;
    if (!process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;
    // Reading to the end comes before waiting: a child that fills the pipe would otherwise block
    // while nobody empties it. Error output is merged in, so a failing check can show it.
    output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return (int) process.getExitCode();
}

juce::MemoryBlock build (const std::vector<std::pair<juce::String, juce::String>>& members, int level = 5)
{
    MemoryBasedZipBuilder builder;
    for (auto& [name, text] : members)
        builder.addEntry (name, text, level);
    juce::MemoryBlock zip;
    juce::MemoryOutputStream out (zip, false);
    EXPECT_TRUE (builder.writeToStream (out));
    return zip;
}

void putU32 (juce::MemoryBlock& b, size_t at, juce::uint32 v)
{
    // Zip fields are stored low byte first, so 100 becomes 64 00 00 00.
    for (int i = 0; i < 4; ++i)
        b[at + (size_t) i] = (char) (v >> (8 * i));
}
} // namespace

TEST (ZipInterop, OurArchivesPassUnzipAndPythonReadsThemMemberForMember)
{
    brsn_test::TempHome home;
    v58314_data::LibraryData library;
    library.getProgram (12).setName ("Interop");
    auto file = home.getFolder().getChildFile ("interop.brsnlib");
    ASSERT_EQ (v58314_file::LibraryFileWriter (library).write (file), 0);

    juce::String output;
    EXPECT_EQ (run ({ "unzip", "-t", file.getFullPathName() }, output), 0) << output;
    EXPECT_TRUE (output.contains ("No errors detected"));

    // python3 lists every member with its bytes' CRC; ours must agree on all of them.
    const char* script = "import sys, zipfile, zlib\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "for i in z.infolist():\n"
                         "    d = z.read(i.filename)\n"
                         "    print(i.filename, len(d), zlib.crc32(d), i.compress_type, i.date_time)\n";
    ASSERT_EQ (run ({ "python3", "-c", script, file.getFullPathName() }, output), 0) << output;
    // Trimming removes the newline after the last member, so it does not count as one more line.
    auto lines = juce::StringArray::fromLines (output.trim());
    MemoryBasedZipUncompressor ours (file);
    ASSERT_EQ (ours.extractAll(), "");
    ASSERT_EQ (lines.size(), (int) ours.getExtracted().size());
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& [name, data] = ours.getExtracted()[(size_t) i];
        const auto crc = (juce::uint32) crc32 (0, static_cast<const Bytef*> (data.getData()), (uInt) data.getSize());
        // Compares name, size and CRC position by position, so the member order must agree as
        // well. The fixed ending expects method 8, which is deflate, and the same date for every
        // member.
        EXPECT_EQ (lines[i],
                   name + " " + juce::String (data.getSize()) + " " + juce::String (crc) + " 8 (2013, 1, 1, 0, 0, 0)");
    }
}

TEST (ZipInterop, EveryKindWePassesUnzip)
{
    brsn_test::TempHome home;
    const auto folder = home.getFolder();
    v58314_data::ProgramData program;
    v58314_data::TuneScaleData scale;
    v58314_data::TuneOctData octave;
    v58314_data::PresetData preset;
    ASSERT_EQ (v58314_file::ProgramFileWriter (program).write (folder.getChildFile ("a.brsnprog")), 0);
    ASSERT_EQ (v58314_file::TuneScaleFileWriter (scale).write (folder.getChildFile ("a.brsntuns")), 0);
    ASSERT_EQ (v58314_file::TuneOctFileWriter (octave).write (folder.getChildFile ("a.brsntuno")), 0);
    ASSERT_EQ (v58314_file::PresetFileWriter (preset).write (folder.getChildFile ("a.brsnpreset")), 0);
    for (auto* name : { "a.brsnprog", "a.brsntuns", "a.brsntuno", "a.brsnpreset" })
    {
        juce::String output;
        // unzip -t and testzip both read each member and check its CRC. testzip returns None when
        // it finds no bad member, and a failed assert in the script gives a nonzero exit code.
        EXPECT_EQ (run ({ "unzip", "-t", folder.getChildFile (name).getFullPathName() }, output), 0) << name << output;
        EXPECT_EQ (run ({ "python3", "-c",
                          "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                          "assert z.testzip() is None; print(len(z.namelist()))",
                          folder.getChildFile (name).getFullPathName() },
                        output),
                   0)
            << name << output;
    }
}

TEST (ZipInterop, ArchivesWrittenByPythonReadBack)
{
    brsn_test::TempHome home;
    // Covers members stored as they are as well as deflated ones.
    for (auto* method : { "ZIP_DEFLATED", "ZIP_STORED" })
    {
        auto file = home.getFolder().getChildFile (juce::String (method) + ".zip");
        juce::String script;
        script << "import sys, zipfile\n"
               << "with zipfile.ZipFile(sys.argv[1], 'w', zipfile." << method << ") as z:\n"
               << "    z.writestr('folder/', '')\n"
               << "    z.writestr('a.txt', 'hello ' * 1000)\n"
               << "    z.writestr('b.bin', bytes(range(256)))\n";
        juce::String output;
        ASSERT_EQ (run ({ "python3", "-c", script, file.getFullPathName() }, output), 0) << output;

        MemoryBasedZipUncompressor zip (file);
        // The folder entry counts as a member here but yields no data, so 3 members give 2
        // extracted ones.
        ASSERT_EQ (zip.getNumMembers(), 3) << method;
        ASSERT_EQ (zip.extractAll(), "") << method;
        EXPECT_EQ (zip.getExtracted().size(), 2u) << "folders are not extracted";
        EXPECT_EQ (zip.find ("a.txt")->toString(), juce::String::repeatedString ("hello ", 1000));
        EXPECT_EQ (zip.find ("b.bin")->getSize(), 256u);
        // b.bin holds each byte value once, in order, so index 255 must give 255. The cast is
        // needed because the block hands out plain char, which may be signed.
        EXPECT_EQ ((juce::uint8) (*zip.find ("b.bin"))[255], 255);
        EXPECT_EQ (zip.find ("A.TXT"), nullptr) << "names are case-sensitive";
    }
}

TEST (ZipInterop, ANameGivenTwiceIsFoundAsItsFirstMember)
{
    // Both members are extracted; looking the name up gives the first, as a reader
    // taking the first index or record of that name expects. Empty names are names too.
    for (const juce::String name : { "FileInformation.xml", "" })
    {
        MemoryBasedZipUncompressor reader;
        // Texts of different length show a mix-up of the two members in size as well as in
        // content.
        reader.openFromMemory (build ({ { name, "first" }, { name, "the second, longer" } }));
        ASSERT_EQ (reader.getNumMembers(), 2);
        ASSERT_EQ (reader.extractAll(), "");
        ASSERT_EQ (reader.getExtracted().size(), 2u);
        ASSERT_NE (reader.find (name), nullptr);
        EXPECT_EQ (reader.find (name)->toString(), "first");
        EXPECT_EQ (reader.getExtracted()[1].second.toString(), "the second, longer");
    }
}

TEST (ZipInterop, BombsAndLiesAreRefusedInBoundedMemory)
{
    // A member that announces 100 MiB: refused from the directory alone.
    {
        auto zip = build ({ { "big", "x" } });
        // Without an archive comment the end record takes the last 22 bytes. Before it lies the
        // only directory entry, 46 bytes plus the name, here 3 for "big". The unpacked size is at
        // offset 24 of that entry.
        const auto directory = (size_t) zip.getSize() - 22 - (46 + 3);
        putU32 (zip, directory + 24, 100u * 1024 * 1024);
        MemoryBasedZipUncompressor reader;
        reader.openFromMemory (zip);
        EXPECT_TRUE (reader.isRefused());
        EXPECT_EQ (reader.extractAll(), "Failed to open the zip file for reading");
        v58314_data::LibraryData library;
        EXPECT_EQ (v58314_file::LibraryFileReader (library).readFromMemory (zip), 14);
    }
    // A member that inflates past its declared size: 10 MB of zeros declared as 100 bytes.
    {
        const juce::String zeros = juce::String::repeatedString ("0", 10 * 1000 * 1000);
        auto zip = build ({ { "bomb", zeros } });
        const auto directory = (size_t) zip.getSize() - 22 - (46 + 4);
        putU32 (zip, directory + 24, 100);
        // The local header of the first member starts at byte 0 and has its own unpacked size at
        // 22. Both copies say 100, so they agree and opening succeeds; only inflating the data
        // shows that the size is false.
        putU32 (zip, 22, 100);
        MemoryBasedZipUncompressor reader;
        reader.openFromMemory (zip);
        EXPECT_FALSE (reader.isRefused());
        EXPECT_EQ (reader.extractAll(), "Failed to open the zip file for reading");
    }
    // Offsets beyond the file, a cut archive, and a damaged CRC.
    {
        auto zip = build ({ { "a", "abc" } });
        auto cut = zip;
        // Removes the whole 22-byte end record and 8 bytes of the directory entry, so no member
        // can be found.
        cut.setSize (zip.getSize() - 30);
        MemoryBasedZipUncompressor reader;
        reader.openFromMemory (cut);
        EXPECT_EQ (reader.getNumMembers(), 0);

        auto badOffset = zip;
        // Offset 42 of the entry says where the local header starts. The entry itself is still
        // readable, so the member is counted and only extracting it fails.
        putU32 (badOffset, (size_t) zip.getSize() - 22 - (46 + 1) + 42, 0x7FFFFFFF);
        reader.openFromMemory (badOffset);
        EXPECT_EQ (reader.getNumMembers(), 1);
        EXPECT_NE (reader.extractAll(), "");

        auto badCrc = zip;
        // Flips one bit of the CRC in the local header and then copies the result to offset 16 of
        // the directory entry. With both copies equal, only a check against the unpacked data can
        // notice.
        badCrc[14] = (char) (badCrc[14] ^ 1);
        putU32 (badCrc, (size_t) zip.getSize() - 22 - (46 + 1) + 16,
                juce::ByteOrder::littleEndianInt (static_cast<const char*> (badCrc.getData()) + 14));
        reader.openFromMemory (badCrc);
        EXPECT_NE (reader.extractAll(), "") << "data that does not match its CRC is refused";
    }
}
