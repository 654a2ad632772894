/*
 * Checks the files that hold a single program, scale tuning or octave tuning by writing one of
 * each and examining it twice. The archive is first opened directly to compare its member names
 * and index, and then goes through the matching reader, where a name or digest must survive the
 * trip. Readers are also given the wrong kind of file, a path with no file and a whole library.
 * Files live in a TempHome folder, and a failed write ends the test because the later reads depend
 * on it.
 */
#include "file/SingleItemFiles.h"
#include "TempHome.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipUncompressor.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Appends the names in archive order, so comparing the lists checks the order too. A failed
// extraction is recorded with EXPECT because the ASSERT macros need a function returning void. A
// missing or unparsable index comes back as null.
std::unique_ptr<juce::XmlElement> indexOf (const juce::File& file, juce::StringArray& members)
{
    MemoryBasedZipUncompressor zip (file);
    EXPECT_EQ (zip.extractAll(), "");
    for (auto& [name, data] : zip.getExtracted())
        members.add (name);
    auto* index = zip.find ("FileInformation.xml");
    return index != nullptr ? juce::parseXML (index->toString()) : nullptr;
}
} // namespace

TEST (SingleItemFiles, LayoutsOfTheThreeKinds)
{
    brsn_test::TempHome home;
    ProgramData program;
    program.setName ("Solo");
    TuneScaleData scale;
    scale.setEntry (5, 6, 7, 8);
    TuneOctData octave;
    octave.setEntry (2, 3, 4, 5);

    const auto prog = home.getFolder().getChildFile ("a.brsnprog");
    const auto tuns = home.getFolder().getChildFile ("a.brsntuns");
    const auto tuno = home.getFolder().getChildFile ("a.brsntuno");
    ASSERT_EQ (ProgramFileWriter (program).write (prog), 0);
    ASSERT_EQ (TuneScaleFileWriter (scale).write (tuns), 0);
    ASSERT_EQ (TuneOctFileWriter (octave).write (tuno), 0);

    struct Case
    {
        juce::File file;
        juce::StringArray members;
        const char* product;
        // Every attribute of Contents as name=value, in stored order, so an extra, absent or moved
        // one fails. The tuning files carry no NumFavoriteData, while the program file has it as
        // 0.
        const char* attributes;
    };
    const Case cases[] = {
        { prog,
          { "Prog_000.prog_bin", "Prog_000.prog_info", "FileInformation.xml" },
          "brisane",
          "NumFavoriteData=0 NumProgramData=1 NumPresetInformation=0 NumTuneScaleData=0 NumTuneOctData=0" },
        { tuns,
          { "TunS_000.TunS_bin", "TunS_000.TunS_info", "FileInformation.xml" },
          "dovrane",
          "NumProgramData=0 NumPresetInformation=0 NumTuneScaleData=1 NumTuneOctData=0" },
        { tuno,
          { "TunO_000.TunO_bin", "TunO_000.TunO_info", "FileInformation.xml" },
          "dovrane",
          "NumProgramData=0 NumPresetInformation=0 NumTuneScaleData=0 NumTuneOctData=1" },
    };
    for (auto& c : cases)
    {
        juce::StringArray members;
        auto index = indexOf (c.file, members);
        ASSERT_NE (index, nullptr);
        EXPECT_EQ (members, c.members);
        EXPECT_EQ (index->getChildByName ("Product")->getAllSubText(), c.product);
        auto* contents = index->getChildByName ("Contents");
        juce::StringArray attributes;
        for (int i = 0; i < contents->getNumAttributes(); ++i)
            attributes.add (contents->getAttributeName (i) + "=" + contents->getAttributeValue (i));
        EXPECT_EQ (attributes.joinIntoString (" "), c.attributes);
    }

    ProgramData p;
    TuneScaleData s;
    TuneOctData o;
    EXPECT_EQ (ProgramFileReader (p).read (prog), 0);
    // A name reads back padded with spaces to 12 characters: the 4 of "Solo" and 8 spaces.
    EXPECT_EQ (p.getName(), "Solo        ");
    EXPECT_EQ (TuneScaleFileReader (s).read (tuns), 0);
    EXPECT_EQ (s.getDigest(), scale.getDigest());
    EXPECT_EQ (TuneOctFileReader (o).read (tuno), 0);
    EXPECT_EQ (o.getDigest(), octave.getDigest());

    // Wrong kinds: the tuning readers find no entry of theirs.
    EXPECT_EQ (TuneScaleFileReader (s).read (prog), 19);
    EXPECT_EQ (TuneOctFileReader (o).read (tuns), 20);
    // The code tells which entry was not found: 18 for a program, 19 for a scale, 20 for an
    // octave. A path with no file gives 1.
    EXPECT_EQ (ProgramFileReader (p).read (tuno), 18);
    EXPECT_EQ (ProgramFileReader (p).read (home.getFolder().getChildFile ("missing.brsnprog")), 1);
}

TEST (SingleItemFiles, ALibraryFileLoadsItsFirstProgram)
{
    brsn_test::TempHome home;
    LibraryData library;
    // Two different names show which of the programs the reader picked.
    library.getProgram (0).setName ("First");
    library.getProgram (1).setName ("Second");
    const auto file = home.getFolder().getChildFile ("lib.brsnlib");
    ASSERT_EQ (LibraryFileWriter (library).write (file), 0);
    ProgramData p;
    EXPECT_EQ (ProgramFileReader (p).read (file), 0);
    EXPECT_EQ (p.getName(), "First       ");
}
