/*
 * Checks the preferences file: where it lives, its XML layout, its defaults and how values are
 * read back. Preferences are one singleton that works on an XML tree. A test that needs existing
 * content writes the file before it first asks for the instance, then changes values and saves,
 * either with save() or by deleting the instance. The file is then parsed separately to see what
 * was written. Each test has a temporary home of its own.
 */
#include "base/PreferencesData.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using v58314_preferences::PreferencesData;

namespace
{
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override { home = std::make_unique<brsn_test::TempHome>(); }
    // The order matters: deleting the singleton writes the file, so the home has to be there until
    // that is done. It also makes the next test load its preferences afresh.
    void TearDown() override
    {
        brsn_test::resetSingleton<PreferencesData>();
        home.reset();
    }

    static juce::File file() { return PreferencesData::getPreferencesFile(); }

    // Returns the tag names in document order, so that tests can check the order and not just the
    // presence of children.
    static juce::StringArray childNames (const juce::XmlElement& root)
    {
        juce::StringArray names;
        for (auto* c : root.getChildIterator())
            names.add (c->getTagName());
        return names;
    }

    // Held by pointer so that TearDown() can end it at a chosen moment, after the singleton.
    std::unique_ptr<brsn_test::TempHome> home;
};
} // namespace

TEST_F (Preferences, LivesInTheZervFolderOfTheConfigDirectory)
{
    auto expected = home->getFolder().getChildFile (".config/ZERV/ZERV brisane Sound Librarian/PreferencesData.xml");
    // Must come before the check of the folder, since asking for the location is what creates it.
    EXPECT_EQ (file().getFullPathName(), expected.getFullPathName());
    EXPECT_TRUE (expected.getParentDirectory().isDirectory()) << "the folder is created when the location is computed";
}

TEST_F (Preferences, MissingFileGivesDefaultsWrittenInKeyOrder)
{
    auto* prefs = PreferencesData::getInstance();
    EXPECT_FALSE (prefs->has ("AutoReceive"));
    prefs->setDefaults();
    // Not one of the defaults, so it is appended after the eight that setDefaults() has just
    // added.
    prefs->setInt ("MainWindowPositionX", 10);
    prefs->save();

    auto xml = juce::parseXML (file());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PreferencesData");
    EXPECT_EQ (
        childNames (*xml),
        juce::StringArray ({ "MidiPortAutoScan", "AutoReceive", "WarnBeforeWriting", "MidiInPort", "MidiOutPort",
                             "LastSavedFolder", "ShowPresetWindow", "ProgramListHeight", "MainWindowPositionX" }));
    // Booleans are stored as "1" and "0", not as words.
    EXPECT_EQ (xml->getChildByName ("MidiPortAutoScan")->getStringAttribute ("Value"), "1");
    EXPECT_EQ (xml->getChildByName ("ShowPresetWindow")->getStringAttribute ("Value"), "0");
    EXPECT_EQ (xml->getChildByName ("ProgramListHeight")->getStringAttribute ("Value"), "25");
    // A default that is empty still gets its Value attribute, so the child is never written bare.
    EXPECT_TRUE (xml->getChildByName ("MidiInPort")->hasAttribute ("Value"));
    EXPECT_EQ (xml->getChildByName ("MidiInPort")->getNumAttributes(), 1);

    auto text = file().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.contains ("<!DOCTYPE"));
}

TEST_F (Preferences, DefaultsKeepExistingValuesAndDeletionSaves)
{
    file().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PreferencesData>"
                            "<ProgramListHeight Value=\"30\"/><AutoReceive Value=\"0\"/></PreferencesData>");
    auto* prefs = PreferencesData::getInstance();
    prefs->setDefaults();
    // The file's 30 wins over the default of 25: setDefaults() fills gaps only.
    EXPECT_EQ (prefs->getInt ("ProgramListHeight", 0), 30);
    EXPECT_FALSE (prefs->getBool ("AutoReceive", true));
    prefs->setString ("MidiInPort", "brisane IN");
    brsn_test::resetSingleton<PreferencesData>(); // deletion at shutdown writes the file

    auto xml = juce::parseXML (file());
    ASSERT_NE (xml, nullptr);
    // Loaded children keep their place and missing defaults go behind them, so ProgramListHeight
    // is first here, although it is eighth in a fresh file.
    EXPECT_EQ (childNames (*xml)[0], "ProgramListHeight");
    EXPECT_EQ (xml->getChildByName ("MidiInPort")->getStringAttribute ("Value"), "brisane IN");
}

TEST_F (Preferences, ForeignRootIsUsedAndDamagedFileReplacedAtNextSave)
{
    file().replaceWithText ("<Other><AutoReceive Value=\"0\"/></Other>");
    {
        auto* prefs = PreferencesData::getInstance();
        EXPECT_TRUE (prefs->has ("AutoReceive"));
        EXPECT_FALSE (prefs->getBool ("AutoReceive", true));
        // Drops the instance so that the next getInstance() reads the file written below.
        brsn_test::resetSingleton<PreferencesData>();
    }

    // Cut off inside a tag, so it cannot be parsed. The preferences then start out empty, as if
    // there were no file.
    file().replaceWithText ("<PreferencesData><AutoReceive Value=\"0\"");
    auto* prefs = PreferencesData::getInstance();
    EXPECT_FALSE (prefs->has ("AutoReceive"));
    prefs->setDefaults();
    prefs->save();
    auto xml = juce::parseXML (file());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PreferencesData");
    // The eight defaults and nothing from the damaged file.
    EXPECT_EQ (xml->getNumChildElements(), 8);
}

TEST_F (Preferences, ValueReadingRules)
{
    file().replaceWithText ("<PreferencesData>"
                            "<NoValue/>"
                            "<Yes Value=\"yes\"/><True Value=\"True\"/><One Value=\"1\"/><Zero Value=\"0\"/>"
                            "<Word Value=\"abc\"/><Number Value=\"42\"/>"
                            "</PreferencesData>");
    auto* prefs = PreferencesData::getInstance();

    // A child without a Value attribute counts as missing for booleans and numbers, so the
    // caller's default is returned.
    EXPECT_TRUE (prefs->getBool ("NoValue", true));
    EXPECT_FALSE (prefs->getBool ("NoValue", false));
    EXPECT_EQ (prefs->getInt ("NoValue", -1), -1);
    EXPECT_EQ (prefs->getString ("NoValue"), "");
    EXPECT_EQ (prefs->getInt ("Missing", -1), -1);
    EXPECT_EQ (prefs->getString ("Missing"), "");

    EXPECT_TRUE (prefs->getBool ("Yes", false));
    EXPECT_TRUE (prefs->getBool ("True", false));
    EXPECT_TRUE (prefs->getBool ("One", false));
    EXPECT_FALSE (prefs->getBool ("Zero", true));
    // The default is only for a missing value. "abc" is there and is not a true word, so the
    // result is false although the default is true.
    EXPECT_FALSE (prefs->getBool ("Word", true));
    EXPECT_EQ (prefs->getInt ("Word", 5), 0) << "text that is no number reads as 0";
    EXPECT_EQ (prefs->getInt ("Number", 0), 42);
}

TEST_F (Preferences, IfMissingSettersLeaveExistingChildren)
{
    auto* prefs = PreferencesData::getInstance();
    prefs->setInt ("ProgramListHeight", 40);
    prefs->setIntIfMissing ("ProgramListHeight", 25);
    prefs->setBool ("AutoReceive", false);
    prefs->setBoolIfMissing ("AutoReceive", true);
    prefs->setString ("MidiOutPort", "x");
    // The empty default must not replace "x": what counts is whether the child exists, not what it
    // holds.
    prefs->setStringIfMissing ("MidiOutPort", "");
    EXPECT_EQ (prefs->getInt ("ProgramListHeight", 0), 40);
    EXPECT_FALSE (prefs->getBool ("AutoReceive", true));
    EXPECT_EQ (prefs->getString ("MidiOutPort"), "x");
    // Three keys, each set twice, leave three children, so no setter adds a duplicate.
    EXPECT_EQ (prefs->getRoot().getNumChildElements(), 3);
}
