#include "commands/ArchiveListBank.h"
#include "ProgramSample.h"
#include "SimulatedSynthSession.h"
#include "archive/ArchiveLists.h"
#include "base/ApplicationUndoManager.h"
#include "base/CVTXResource.h"
#include "base/DataEditStatus.h"
#include "commands/BackupStore.h"
#include "commands/SysExExchange.h"
#include "commands/TransferService.h"
#include "data/DataCenter.h"
#include "file/LibraryFile.h"
#include "file/SingleItemFiles.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using v58314_application::ArchiveExport;
using v58314_application::ArchiveListBank;
using v58314_application::BackupStore;
using v58314_application::TransferService;
using v58314_archive::ArchiveLists;
using v58314_archive::SoundArchive;

namespace
{
struct RecordingHost : TransferService::Host
{
    void verified (const TransferService::Verification& v) override { verifications.push_back (v); }
    std::vector<TransferService::Verification> verifications;
};

// An archive of five sounds and the list "Gig": Bass, Pad, Bass, Lead (a sound twice).
class Bank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (archive.open (home.getFolder().getChildFile ("archive.sqlite")).wasOk());
        std::vector<SoundArchive::SlotProgram> programs;
        const char* names[] = { "Bass", "Pad", "Lead", "Bell", "Brass" };
        for (int i = 0; i < 5; ++i)
            programs.push_back ({ i, brsn_test::makeProgram (names[i], 1 + i % 4, i, i, 0, i) });
        SoundArchive::AddResult added;
        ASSERT_TRUE (archive.add ({ "library", "/bank.brsnlib", "d", 0, 0 }, programs, added).wasOk());
        ASSERT_TRUE (lists.create ("Gig", gig).wasOk());
        ASSERT_TRUE (lists.addSounds (gig, { 1, 2, 1, 3 }).wasOk());
        for (int i = 0; i < LibraryData::programCount; ++i)
        {
            DataCenter::getInstance()->getProgram (i).setName ("Mine " + juce::String (i));
            synthMemory.getProgram (i).setName ("Synth " + juce::String (i));
        }
        session.synth.seed (synthMemory);
    }
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<DataCenter>();
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
    }
    static juce::String nameOf (const ProgramData& program) { return program.getName().trimEnd(); }

    brsn_test::TempHome home;
    brsn_test::SimulatedSynthSession session;
    SoundArchive archive;
    ArchiveLists lists{ archive };
    juce::int64 gig = 0;
    LibraryData synthMemory;
};
} // namespace

TEST_F (Bank, APlaceIsOneUndoStepThatUndoRestoresTheSlots)
{
    ArchiveListBank::Programs programs;
    ASSERT_TRUE (ArchiveListBank::programsFor (archive, gig, 9, programs).wasOk()); // slot 10
    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->clearUndoHistory();
    ArchiveListBank::placeIntoLibrary (programs);
    auto* center = DataCenter::getInstance();
    const char* expected[] = { "Mine 8", "Bass", "Pad", "Bass", "Lead", "Mine 13" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (nameOf (center->getProgram (8 + i)), expected[i]) << 8 + i;
    EXPECT_TRUE (application::DataEditStatus::getInstance()->isModified());

    ASSERT_TRUE (undo->undo());
    EXPECT_FALSE (undo->canUndo()) << "the whole list was one step";
    for (int i = 8; i < 14; ++i)
        EXPECT_EQ (nameOf (center->getProgram (i)), "Mine " + juce::String (i));
    ASSERT_TRUE (undo->redo());
    EXPECT_EQ (nameOf (center->getProgram (12)), "Lead");
}

TEST_F (Bank, AListLongerThanTheRoomFromItsFirstSlotIsRefused)
{
    struct Case
    {
        int count, firstSlot; // 0-based
        bool fits;
    };
    for (auto c : { Case{ 500, 0, true }, Case{ 501, 0, false }, Case{ 1, 499, true }, Case{ 2, 499, false },
                    Case{ 4, 496, true }, Case{ 4, 497, false }, Case{ 0, 499, true }, Case{ 1, 500, false },
                    Case{ 1, -1, false } })
        EXPECT_EQ (ArchiveListBank::checkRoom ("Gig", c.count, c.firstSlot).wasOk(), c.fits)
            << c.count << " from " << c.firstSlot;

    ArchiveListBank::Programs programs;
    const auto r = ArchiveListBank::programsFor (archive, gig, 497, programs);
    ASSERT_TRUE (r.failed());
    EXPECT_EQ (r.getErrorMessage(),
               "The list \"Gig\" has 4 sounds, but from slot 498 there is room for 3. Nothing was changed.");
    EXPECT_TRUE (programs.empty());
    EXPECT_TRUE (ArchiveListBank::programsFor (archive, gig + 1, 0, programs).failed()) << "no such list";
}

TEST_F (Bank, ASendKeepsOneBackupWritesTheSlotsAndReadsThemBack)
{
    ArchiveListBank::Programs programs;
    ASSERT_TRUE (ArchiveListBank::programsFor (archive, gig, 19, programs).wasOk()); // slots 20..23
    RecordingHost host;
    TransferService service (host, {});
    const int before = session.synth.getRequestCount();
    ASSERT_EQ (ArchiveListBank::send (service, programs), 0);

    const auto backups = BackupStore::list();
    ASSERT_EQ (backups.size(), 1u);
    EXPECT_EQ (backups[0].what, "Programs 20-23");
    LibraryData kept;
    ASSERT_EQ (v58314_file::LibraryFileReader (kept).read (backups[0].file), 0);
    EXPECT_EQ (nameOf (kept.getProgram (21)), "Synth 21");

    LibraryData now;
    session.synth.readBack (now);
    const char* expected[] = { "Synth 18", "Bass", "Pad", "Bass", "Lead", "Synth 23" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (nameOf (now.getProgram (18 + i)), expected[i]);
    // Each behind its device inquiry (-1): the backup's four requests (0x1C), the four
    // writes (0x4C), and the read-back's four requests.
    const auto functions = session.synth.getRequestFunctions();
    ASSERT_EQ (session.synth.getRequestCount() - before, 15);
    const std::vector<int> sent (functions.end() - 15, functions.end());
    EXPECT_EQ (
        sent, (std::vector<int>{ -1, 0x1C, 0x1C, 0x1C, 0x1C, -1, 0x4C, 0x4C, 0x4C, 0x4C, -1, 0x1C, 0x1C, 0x1C, 0x1C }));
    ASSERT_TRUE (service.wasVerified());
    ASSERT_EQ (host.verifications.size(), 1u);
    EXPECT_TRUE (host.verifications[0].matches());
    EXPECT_EQ (host.verifications[0].describe(), translate ("VerifyProgramsMatch"));

    // A write the synthesizer acknowledged but did not keep shows in the read-back.
    session.synth.seed (synthMemory);
    session.synth.applyFault ("forget-at:" + juce::String (session.synth.getRequestCount() + 7)); // slot 21
    ASSERT_EQ (ArchiveListBank::send (service, programs), 0);
    ASSERT_EQ (host.verifications.size(), 2u);
    EXPECT_FALSE (host.verifications[1].matches());
    EXPECT_EQ (host.verifications[1].differingPrograms, (std::vector<int>{ 20 }));
    EXPECT_EQ (BackupStore::list().size(), 2u);
}

TEST_F (Bank, ExportsWriteTheListFromItsFirstSlot)
{
    ArchiveListBank::Programs programs;
    ASSERT_TRUE (ArchiveListBank::programsFor (archive, gig, 99, programs).wasOk()); // slot 100
    const auto folder = home.getFolder();

    juce::Array<juce::File> written;
    ASSERT_EQ (ArchiveListBank::exportTo (ArchiveExport::Kind::library, folder.getChildFile ("gig.brsnlib"), programs,
                                          written),
               0);
    LibraryData library;
    ASSERT_EQ (v58314_file::LibraryFileReader (library).read (folder.getChildFile ("gig.brsnlib")), 0);
    EXPECT_EQ (nameOf (library.getProgram (98)), "Init Program");
    EXPECT_EQ (nameOf (library.getProgram (99)), "Bass");
    EXPECT_EQ (nameOf (library.getProgram (102)), "Lead");
    EXPECT_EQ (nameOf (library.getProgram (103)), "Init Program");

    written.clear();
    ASSERT_EQ (
        ArchiveListBank::exportTo (ArchiveExport::Kind::programFiles, folder.getChildFile ("each"), programs, written),
        0);
    ASSERT_EQ (written.size(), 4);
    EXPECT_EQ (written[0].getFileName(), "100 Bass.brsnprog");
    EXPECT_EQ (written[3].getFileName(), "103 Lead.brsnprog");
    ProgramData read;
    ASSERT_EQ (v58314_file::ProgramFileReader (read).read (written[2]), 0);
    EXPECT_EQ (nameOf (read), "Bass");

    ASSERT_EQ (
        ArchiveListBank::exportTo (ArchiveExport::Kind::sysEx, folder.getChildFile ("gig.syx"), programs, written), 0);
    v58314_application::SysExExchange::Import import;
    ASSERT_EQ (v58314_application::SysExExchange::read (folder.getChildFile ("gig.syx"), import), 0);
    EXPECT_EQ (import.programNumbers, (std::vector<int>{ 99, 100, 101, 102 }));
    ASSERT_EQ (import.programs.size(), 4u);
    EXPECT_EQ (nameOf (import.programs[1]), "Pad");
}
