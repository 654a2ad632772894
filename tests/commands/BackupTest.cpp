#include "SimulatedSynthSession.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "base/PreferencesData.h"
#include "base/SelectionStatus.h"
#include "commands/BackupStore.h"
#include "commands/TransferCommands.h"
#include "data/DataCenter.h"
#include "file/LibraryFile.h"
#include "midi/MidiCommunicationResult.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using v58314_application::BackupStore;
using v58314_application::TransferCommands;

namespace
{
LibraryData named (const juce::String& prefix)
{
    LibraryData library;
    library.initialize();
    for (int i = 0; i < LibraryData::programCount; ++i)
        library.getProgram (i).setName (prefix + juce::String (i));
    return library;
}

LibraryData readBackup (const juce::File& file)
{
    LibraryData library;
    EXPECT_EQ (v58314_file::LibraryFileReader (library).read (file), 0) << file.getFullPathName();
    return library;
}

class Backups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        synthMemory.getTuneScale (2).setEntry (60, 61, 5, 0);
        synthMemory.getFavorites().set (1, 3, 77);
        session.synth.seed (synthMemory);
        DataCenter::getInstance()->getLibraryData() = named ("Mine ");
        TransferCommands::reportVerification = [this] (const std::vector<int>& differing, bool othersMatch)
        {
            verified.push_back (differing);
            othersMatched = othersMatch;
        };
    }
    void TearDown() override
    {
        TransferCommands::writeWithoutBackup = nullptr;
        TransferCommands::reportVerification = nullptr;
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<DataCenter>();
        brsn_test::resetSingleton<ui::SelectedProgramStatus>();
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
        brsn_test::resetSingleton<v58314_preferences::PreferencesData>();
    }
    bool programSent() const
    {
        for (int f : session.synth.getRequestFunctions())
            if (f == 0x4C || f == 0x44 || f == 0x45)
                return true;
        return false;
    }

    brsn_test::TempHome home;
    brsn_test::SimulatedSynthSession session;
    LibraryData synthMemory = named ("Synth ");
    std::vector<std::vector<int>> verified;
    bool othersMatched = false;
};
} // namespace

TEST_F (Backups, ALibraryWriteKeepsTheSynthesizersOldMemoryAndVerifies)
{
    ASSERT_EQ (TransferCommands::writeLibrary(), 0);
    const auto backups = BackupStore::list();
    ASSERT_EQ (backups.size(), 1u);
    EXPECT_EQ (backups[0].what, "All Programs");
    EXPECT_EQ (backups[0].file.getParentDirectory(),
               home.getFolder().getChildFile (".local/share/brisane-librarian/backups"));
    EXPECT_LT (std::abs ((backups[0].time - juce::Time::getCurrentTime()).inSeconds()), 5.0);

    auto backup = readBackup (backups[0].file);
    for (int i = 0; i < LibraryData::programCount; ++i)
        ASSERT_EQ (juce::String (backup.getProgram (i).getDigest()), synthMemory.getProgram (i).getDigest()) << i;
    EXPECT_EQ (backup.getTuneScale (2).getDigest(), synthMemory.getTuneScale (2).getDigest());
    EXPECT_EQ (backup.getFavorites().get (1, 3), 77);
    EXPECT_EQ (BackupStore::countDifferingPrograms (backup, DataCenter::getInstance()->getLibraryData()), 500);

    // The write went out after the backup, and reading back found it whole.
    LibraryData now;
    session.synth.readBack (now);
    EXPECT_EQ (now.getProgram (42).getName(), "Mine 42     ");
    ASSERT_EQ (verified.size(), 1u);
    EXPECT_TRUE (verified[0].empty());
    EXPECT_TRUE (othersMatched);
}

TEST_F (Backups, SelectedProgramsAndATuningKeepWhatTheyOverwrite)
{
    ui::SelectedProgramStatus::getInstance()->setSelection ({ 6, 3, 5 });
    ASSERT_EQ (TransferCommands::writeSelectedPrograms(), 0);
    ASSERT_EQ (TransferCommands::sendTuning (8), 0); // user scale 3
    const auto backups = BackupStore::list();
    ASSERT_EQ (backups.size(), 2u);
    EXPECT_EQ (backups[1].what, "Programs 4, 6-7");
    EXPECT_EQ (backups[0].what, "User Scale 3");
    auto programs = readBackup (backups[1].file);
    for (int n : { 3, 5, 6 })
        EXPECT_EQ (programs.getProgram (n).getDigest(), synthMemory.getProgram (n).getDigest()) << n;
    EXPECT_EQ (programs.getProgram (4).getName(), "Init Program");
    EXPECT_EQ (readBackup (backups[0].file).getTuneScale (2).getDigest(), synthMemory.getTuneScale (2).getDigest());
    EXPECT_TRUE (verified.empty()) << "only a whole library is read back";
}

TEST_F (Backups, AFailedBackupAsksAndOnlyYesWrites)
{
    session.synth.applyFault ("nak-at:1"); // the first program request of the backup
    juce::StringArray asked;
    TransferCommands::writeWithoutBackup = [&] (const juce::String& reason)
    {
        asked.add (reason);
        return false;
    };
    EXPECT_EQ (TransferCommands::writeLibrary(), TransferCommands::declined);
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], midi::getResultStatusText (midi::resultNakOnReceive));
    EXPECT_FALSE (programSent());
    EXPECT_TRUE (BackupStore::list().empty());

    // Without anyone to ask, nothing is written either.
    session.synth.applyFault ("nak-at:" + juce::String (session.synth.getRequestCount() + 1));
    TransferCommands::writeWithoutBackup = nullptr;
    EXPECT_EQ (TransferCommands::writeLibrary(), TransferCommands::declined);
    EXPECT_FALSE (programSent());

    session.synth.applyFault ("nak-at:" + juce::String (session.synth.getRequestCount() + 1));
    TransferCommands::writeWithoutBackup = [&] (const juce::String& reason)
    {
        asked.add (reason);
        return true;
    };
    EXPECT_EQ (TransferCommands::writeLibrary(), 0);
    EXPECT_EQ (asked.size(), 2);
    EXPECT_TRUE (programSent());
}

TEST_F (Backups, ThePreferencesTurnBackupAndVerificationOff)
{
    auto* preferences = v58314_preferences::PreferencesData::getInstance();
    preferences->setBool ("BackupBeforeWrite", false);
    preferences->setBool ("VerifyAfterWrite", false);
    ASSERT_EQ (TransferCommands::writeLibrary(), 0);
    EXPECT_TRUE (BackupStore::list().empty());
    EXPECT_TRUE (verified.empty());
    const auto functions = session.synth.getRequestFunctions();
    EXPECT_EQ (std::count (functions.begin(), functions.end(), 0x1C), 0) << "no program was requested";
}

TEST (BackupStore, OnlyTheNewestAreKeptAndOtherFilesAreLeftAlone)
{
    brsn_test::TempHome home;
    const auto data = home.getFolder().getChildFile ("data");
    setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (BackupStore::getFolder(), data.getChildFile ("brisane-librarian/backups"));
    LibraryData library;
    const juce::Time start (2026, 11, 14, 9, 0, 0, 0, true);
    for (int i = 0; i < 5; ++i)
    {
        juce::File written;
        ASSERT_EQ (BackupStore::save (library, "Program " + juce::String (i + 1),
                                      start + juce::RelativeTime::minutes (i), 3, &written),
                   0);
        EXPECT_TRUE (written.existsAsFile());
    }
    ASSERT_TRUE (BackupStore::getFolder().getChildFile ("notes.brsnlib").replaceWithText ("mine"));
    BackupStore::prune (3);
    const auto backups = BackupStore::list();
    ASSERT_EQ (backups.size(), 3u);
    EXPECT_EQ (backups[0].file.getFileName(), "2026-12-14 09-04-00 Program 5.brsnlib");
    EXPECT_EQ (backups[0].what, "Program 5");
    EXPECT_EQ (backups[2].what, "Program 3");
    EXPECT_TRUE (BackupStore::getFolder().getChildFile ("notes.brsnlib").existsAsFile());
    unsetenv ("XDG_DATA_HOME");

    EXPECT_EQ (BackupStore::describePrograms ({ 0, 4, 5, 6, 7, 8, 499 }), "Programs 1, 5-9, 500");
    EXPECT_EQ (BackupStore::describePrograms ({ 41 }), "Program 42");
}
