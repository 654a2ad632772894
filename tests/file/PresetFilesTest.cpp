/*
 * Checks how preset packages are written, read back, installed and refused. The fixture gives each
 * test a temporary home folder and a helper that writes packages into it. The PresetFileManager
 * singleton takes those packages and keeps copies plus an XML index in the preset folder, and
 * reloadPresets fills the library held by DataCenter. Both singletons outlive a test, so the
 * teardown resets them, and some tests reset the manager midway to make it read its index from
 * disk again. Failures come back as numbers, such as 31 for a refused import.
 */
#include "file/PresetFiles.h"
#include "FactoryPresetData.h"
#include "TempHome.h"
#include "base/PreferencesData.h"
#include "data/DataCenter.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
class Presets : public ::testing::Test
{
protected:
    // Queued messages are delivered first, while the singletons still exist. The home folder is a
    // member and goes away later still, since gtest runs TearDown before the fixture's destructor.
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<PresetFileManager>();
        brsn_test::resetSingleton<DataCenter>();
    }

    // Program i is named name + i, so "Set" with two programs gives Set0 and Set1, and later
    // programs keep their initial content. The file is called after name, not dataId, so a test
    // can put an unusable id inside a readable package, or offer two packages with the same id.
    juce::File package (const juce::String& dataId, const juce::String& name, int programs = 3)
    {
        PresetData preset;
        PresetInformation info;
        info.dataId = dataId;
        info.name = name;
        info.numberOfPrograms = programs;
        preset.setInformation (info);
        for (int i = 0; i < programs; ++i)
            preset.getProgram (i).setName (name + juce::String (i));
        auto file = home.getFolder().getChildFile (name + ".brsnpreset");
        // The check is an EXPECT because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a file.
        EXPECT_EQ (PresetFileWriter (preset).write (file), 0);
        return file;
    }

    brsn_test::TempHome home;
};
} // namespace

TEST_F (Presets, PackageLayoutAndRoundTrip)
{
    auto file = package ("com.example.set", "Set", 2);
    MemoryBasedZipUncompressor zip (file);
    ASSERT_EQ (zip.extractAll(), "");
    // One preset information member, 1000 members for the programs and one index. The index counts
    // 500 programs below, which makes two members per program, and unused programs are stored too.
    ASSERT_EQ (zip.getExtracted().size(), 1u + 1000 + 1);
    EXPECT_EQ (zip.getExtracted()[0].first, "PresetInformation.xml");
    EXPECT_EQ (zip.getExtracted()[1].first, "Prog_000.prog_bin");
    auto index = juce::parseXML (zip.find ("FileInformation.xml")->toString());
    auto* contents = index->getChildByName ("Contents");
    // The default of -1 tells a missing attribute from a stored 0. The next two counts need no
    // such default, since a missing attribute reads as 0 and fails them anyway.
    EXPECT_EQ (contents->getIntAttribute ("NumFavoriteData", -1), 0);
    EXPECT_EQ (contents->getIntAttribute ("NumProgramData"), 500);
    EXPECT_EQ (contents->getIntAttribute ("NumPresetInformation"), 1);
    EXPECT_EQ (contents->getChildElement (0)->getTagName(), "PresetInformation");

    PresetData back;
    ASSERT_EQ (PresetFileReader (back).read (file), 0);
    EXPECT_EQ (back.getInformation().dataId, "com.example.set");
    // Names come back padded with spaces to 12 characters: "Set1" gains eight. "Init Program"
    // already fills all 12.
    EXPECT_EQ (back.getProgram (1).getName(), "Set1        ");
    EXPECT_EQ (back.getProgram (2).getName(), "Init Program");
}

TEST_F (Presets, InstallingTwiceKeepsOneEntryAndANewIdAppends)
{
    auto* manager = PresetFileManager::getInstance();
    EXPECT_EQ (manager->getCount(), 0);
    ASSERT_TRUE (manager->install (package ("id.one", "One")));
    ASSERT_TRUE (manager->install (package ("id.one", "OneAgain")));
    EXPECT_EQ (manager->getCount(), 1);
    // The copy is named after the data id inside the package, so the second package, written as
    // OneAgain.brsnpreset, lands on the same file as the first.
    EXPECT_EQ (manager->getFile (0).getFileName(), "id.one.ibrsnpreset");
    EXPECT_EQ (
        PresetFileManager::getPresetFolder().findChildFiles (juce::File::findFiles, false, "*.ibrsnpreset").size(), 1);

    ASSERT_TRUE (manager->install (package ("id.two", "Two")));
    EXPECT_EQ (manager->getCount(), 2);
    EXPECT_EQ (manager->getFile (1).getFileName(), "id.two.ibrsnpreset");
    // With two entries the valid indexes are 0 and 1; an index past the end gives an empty File.
    EXPECT_EQ (manager->getFile (2), juce::File());

    // The index on disk says the same after a restart.
    brsn_test::resetSingleton<PresetFileManager>();
    // The pointer is fetched again because the reset ended the instance it pointed to.
    manager = PresetFileManager::getInstance();
    EXPECT_EQ (manager->getCount(), 2);
    EXPECT_EQ (manager->getDataId (1), "id.two");

    EXPECT_EQ (manager->reloadPresets(), 0);
    auto& library = DataCenter::getInstance()->getPresetLibrary();
    ASSERT_EQ (library.getCount(), 2);
    EXPECT_EQ (library.getPreset (0).getProgram (0).getName(), "OneAgain0   ") << "the newer package replaced the copy";

    // A reload that stops at a damaged copy keeps what it read.
    manager->getFile (1).replaceWithText ("damaged");
    // Entry 0 is read before the damaged entry 1 stops the reload with 14, so the library drops
    // from two presets to one.
    EXPECT_EQ (manager->reloadPresets(), 14);
    EXPECT_EQ (library.getCount(), 1);
}

TEST_F (Presets, RefusedPackages)
{
    auto* manager = PresetFileManager::getInstance();

    // No preset information member.
    PresetData noInfo;
    auto libraryLike = home.getFolder().getChildFile ("plain.brsnpreset");
    {
        juce::MemoryBlock archive;
        ASSERT_TRUE (PresetFileWriter (noInfo).buildArchive (archive));
        MemoryBasedZipUncompressor zip;
        zip.openFromMemory (archive);
        ASSERT_EQ (zip.extractAll(), "");
        // Rebuild the archive without its preset information member or index entry.
        auto index = juce::parseXML (zip.find ("FileInformation.xml")->toString());
        auto* contents = index->getChildByName ("Contents");
        contents->removeChildElement (contents->getChildByName ("PresetInformation"), true);
        MemoryBasedZipBuilder builder;
        // Both members are left out here: the preset information for good, the index because its
        // edited form is added after the loop.
        for (auto& [name, data] : zip.getExtracted())
            if (name != "PresetInformation.xml" && name != "FileInformation.xml")
                builder.addEntry (name, data.getData(), data.getSize());
        builder.addEntry ("FileInformation.xml", index->toString());
        // The stream is closed and flushed at the end of this block, which must happen before the
        // import below opens the file.
        juce::FileOutputStream out (libraryLike);
        ASSERT_TRUE (builder.writeToStream (out));
    }
    EXPECT_EQ (manager->importPresetFile (libraryLike), 31);

    // Data ids that would leave the preset folder or are no file names.
    for (auto* id : { "../escape", "a/b", "..", "", "con:x", "back\\slash", ".hidden" })
    {
        EXPECT_FALSE (PresetFileManager::isSafeDataId (id)) << id;
        // The package itself is well formed and is written under the name Bad each time, so the
        // refusal depends on the id stored inside it.
        EXPECT_EQ (manager->importPresetFile (package (id, "Bad")), 31) << id;
    }
    EXPECT_EQ (manager->getCount(), 0);
    // The return code alone would not reveal a copy made before the refusal, so the disk is
    // checked as well.
    EXPECT_FALSE (home.getFolder().getChildFile (".config/ZERV/escape.ibrsnpreset").exists());
    // A space within an id is allowed; the factory package relies on exactly this id.
    EXPECT_TRUE (PresetFileManager::isSafeDataId ("Factory Presets"));
    EXPECT_EQ (manager->importPresetFile (home.getFolder().getChildFile ("missing.brsnpreset")), 31);
}

// A leading "~" names a home folder to the file layer (or, with no such user, the
// working folder): such ids are refused, and nothing lands outside "Preset Data".
TEST_F (Presets, TildeIdsStayOutAndEveryInstalledPathLiesInTheFolder)
{
    auto* manager = PresetFileManager::getInstance();
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // Snapshot of the working folder, not its subfolders, to compare with the entry count after
    // the refused installs.
    juce::Array<juce::File> before;
    cwd.findChildFiles (before, juce::File::findFilesAndDirectories, false);

    int n = 0;
    for (auto* id : { "~", "~root", "~/x", "~nosuchuser58314" })
    {
        EXPECT_FALSE (PresetFileManager::isSafeDataId (id)) << id;
        EXPECT_FALSE (manager->install (package (id, "Tilde" + juce::String (n++)))) << id;
        // The path function has its own guard and answers such names with an empty File. That
        // matters for names that come from the index and never pass through install.
        EXPECT_EQ (PresetFileManager::getFileInFolder (juce::String (id) + ".ibrsnpreset"), juce::File()) << id;
    }
    EXPECT_EQ (manager->getCount(), 0);
    juce::Array<juce::File> after;
    cwd.findChildFiles (after, juce::File::findFilesAndDirectories, false);
    EXPECT_EQ (after.size(), before.size()) << "nothing new in the working folder";

    const auto folder = PresetFileManager::getPresetFolder();
    EXPECT_EQ (PresetFileManager::getFileInFolder ("Set.ibrsnpreset").getParentDirectory(), folder);

    // An index edited by hand that names a "~" file, and one with a broken byte at its end.
    brsn_test::resetSingleton<PresetFileManager>();
    folder.getChildFile ("PresetFileInformation.xml")
        .replaceWithText ("<brsn_PresetInformation><Preset><DataID>x</DataID><File>~root</File></Preset>"
                          "</brsn_PresetInformation>");
    manager = PresetFileManager::getInstance();
    // The entry still counts, although its file name is refused. getFile then gives an empty File,
    // and the reload reports that it could not be opened.
    ASSERT_EQ (manager->getCount(), 1);
    EXPECT_EQ (manager->getFile (0), juce::File());
    EXPECT_EQ (manager->reloadPresets(), 1) << "could not open file";

    brsn_test::resetSingleton<PresetFileManager>();
    // 0xF0 opens a four-byte UTF-8 sequence that never continues. The size passed below leaves out
    // the string's terminating zero, so this byte is the last one in the file.
    const char broken[] = "<brsn_PresetInformation><Preset><DataID>x\xF0";
    folder.getChildFile ("PresetFileInformation.xml").replaceWithData (broken, sizeof (broken) - 1);
    EXPECT_EQ (PresetFileManager::getInstance()->getCount(), 0) << "an unreadable index is an empty one";
}

TEST_F (Presets, TheFactoryPackage)
{
    auto* manager = PresetFileManager::getInstance();
    ASSERT_TRUE (manager->installFromMemory (FactoryPresetData::package, FactoryPresetData::packageSize));
    EXPECT_EQ (manager->getCount(), 1);
    EXPECT_EQ (manager->getFile (0).getFileName(), "Factory Presets.ibrsnpreset");

    PresetData factory;
    // Reads the installed copy rather than the data in memory, so the install step is checked
    // along with the content.
    ASSERT_EQ (PresetFileReader (factory).read (manager->getFile (0)), 0);
    const auto& info = factory.getInformation();
    EXPECT_EQ (info.dataId, "Factory Presets");
    EXPECT_EQ (info.name, "Factory");
    EXPECT_EQ (info.version, 1);
    EXPECT_EQ (info.numberOfPrograms, 200);
    EXPECT_EQ (info.date, "2018-12-27");
    EXPECT_EQ (info.author, "");
    EXPECT_EQ (info.copyright, "");
    EXPECT_EQ (info.prefix, "");

    // 200 named programs that differ from one another and from the init program.
    std::set<juce::String> names, digests;
    std::set<juce::String> types, tunings;
    for (int i = 0; i < 200; ++i)
    {
        const auto& p = factory.getProgram (i);
        names.insert (p.getName());
        digests.insert (p.getDigest());
        types.insert (ProgramData::getParameterText (p.getBytes(), 1, 3));
        tunings.insert (ProgramData::getParameterText (p.getBytes(), 1, 30));
    }
    EXPECT_EQ (names.size(), 200u);
    EXPECT_EQ (digests.size(), 200u);
    EXPECT_EQ (names.count ("Init Program"), 0u);
    EXPECT_GE (types.size(), 4u);
    EXPECT_GE (tunings.size(), 8u);
    // Programs count from 0, so the 200 factory programs end at 199 and this is the first unused
    // one.
    EXPECT_EQ (factory.getProgram (200).getName(), "Init Program");
    // Compares bytes 160 to 1023 (160 + 864 = 1024). The first 160 bytes are left out of the
    // comparison.
    EXPECT_EQ (std::memcmp (factory.getProgram (0).getBytes() + 160, ProgramData::getInitImage().data() + 160, 864), 0)
        << "derived from the init record";
}
