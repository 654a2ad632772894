#include "SimulatedSynthSession.h"
#include "base/CVTXResource.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/MidiDeviceManager.h"
#include "midi/TransferProcesses.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <gtest/gtest.h>

using namespace v58314_midi;
using namespace v58314_data;

namespace
{
// The transfers over the real port layer, against the simulated synthesizer.
class Transfers : public ::testing::Test
{
protected:
    // Runs a process on its worker thread as the dialog would, keeping it for inspection.
    int run (midi::MidiCommunicationProcess& process)
    {
        HeadlessProcessRunner runner;
        runner.runProcess (process);
        return runner.getLastResult();
    }

    std::vector<juce::String> requestsOf (int function)
    {
        std::vector<juce::String> out;
        for (auto& r : synth.getRequests())
            if (r.size() > 8 && r[1] == 0x42 && r[6] == function)
                out.push_back (juce::String::toHexString (r.data() + 7, (int) std::min<size_t> (3, r.size() - 8), 1)
                                   .toUpperCase());
        return out;
    }

    static LibraryData distinctive()
    {
        LibraryData library;
        for (int i = 0; i < 500; ++i)
            library.getProgram (i).setName ("Synth " + juce::String (i));
        for (int s = 0; s < 6; ++s)
        {
            library.getTuneScale (s).setEntry (60, 60, s + 1, 0);
            library.getTuneOct (s).setEntry (1, 1, 0, s + 1);
        }
        library.getFavorites().set (0, 0, 0);
        library.getFavorites().set (0, 1, 1);
        library.getFavorites().set (0, 2, 499);
        library.getFavorites().set (0, 3, 12);
        return library;
    }

    brsn_test::SimulatedSynthSession session{ 6 };
    VirtualMidiPortBackend& backend = session.backend;
    SimulatedBrisane& synth = session.synth;
    MidiCommunicationManager* manager = MidiCommunicationManager::getInstance();
};
} // namespace

TEST_F (Transfers, ReceiveLibraryEqualsTheSynthsMemory)
{
    auto memory = distinctive();
    synth.seed (memory);
    LibraryData received;
    received.getProgram (7).setInformation ({ "old", "texts" });
    ASSERT_EQ (manager->receiveLibrary (received), 0);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (received.getProgram (i).getDigest(), memory.getProgram (i).getDigest()) << i;
    EXPECT_EQ (received.getProgram (7).getInformation().programmer, "") << "texts never travel";
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (received.getTuneScale (s).getDigest(), memory.getTuneScale (s).getDigest());
        EXPECT_EQ (received.getTuneOct (s).getDigest(), memory.getTuneOct (s).getDigest());
    }
    EXPECT_TRUE (received.getFavorites() == memory.getFavorites());
}

TEST_F (Transfers, FailuresAndTheirTexts)
{
    struct Case
    {
        const char* fault;
        int code;
        const char* status;
        const char* detail;
    };
    const Case cases[] = {
        { "silent-from:138", 3, "Timeout.", "Please check the MIDI port settings in the Librarian." }, // program 137
        { "nak-at:5", 5, "Failed to communicate with the brisane.", "" },
        { "truncate-at:9", 8, "Received MIDI message is broken.", "" },
        { "wrong-device", 4, "The connected MIDI device is not a brisane.", "Please check the MIDI port settings. " },
    };
    // Faults count requests from a synth's start: a fresh synth (and port pair) per case.
    for (auto& c : cases)
    {
        VirtualMidiPortBackend ports;
        SimulatedBrisane device (ports);
        device.applyFault (c.fault);
        midi::MidiDeviceManager::getInstance()->closePorts();
        brsn_test::resetSingleton<midi::MidiDeviceManager>();
        midi::MidiDeviceManager::backendOverride = &ports;
        auto* devices = midi::MidiDeviceManager::getInstance();
        devices->setModelId (0x0151);
        devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);

        LibraryData library;
        ReceiveLibraryProcess process (library);
        process.setReplyTimeouts (brsn_test::SimulatedSynthSession::quickTimeouts);
        EXPECT_EQ (run (process), c.code) << c.fault;
        EXPECT_EQ (process.getStatus(), c.status) << c.fault;
        EXPECT_EQ (process.getDetail(), c.detail) << c.fault;
        brsn_test::resetSingleton<midi::MidiDeviceManager>();
    }
    midi::MidiDeviceManager::backendOverride = &backend;
}

// A reply slower than its wait is a time-out and the same reply within it is taken: the
// manager's time-outs reach the device inquiry, the writes into a slot and every other
// answer, each its own. The instrument's own waits are the defaults.
TEST_F (Transfers, EachKindOfWaitEndsAtItsOwnTimeOut)
{
    const ReplyTimeouts instrument;
    EXPECT_EQ (instrument.inquiryMs, 3000);
    EXPECT_EQ (instrument.slotWriteMs, 3000);
    EXPECT_EQ (instrument.replyMs, 5000);
    EXPECT_EQ (manager->getReplyTimeouts().replyMs, 5000) << "the manager starts with them";

    synth.applyFault ("latency-ms:250");
    struct Case
    {
        const char* shortened;
        ReplyTimeouts timeouts;
        int receive, write;
    };
    const Case cases[] = {
        { "inquiry", { 60, 3000, 3000 }, midi::resultTimeout, midi::resultTimeout },
        { "slot write", { 3000, 60, 3000 }, midi::resultNoError, midi::resultTimeout },
        { "other replies", { 3000, 3000, 60 }, midi::resultTimeout, midi::resultNoError },
    };
    for (const auto& c : cases)
    {
        manager->setReplyTimeouts (c.timeouts);
        TuneScaleData scale;
        EXPECT_EQ (manager->receiveTuneScale (2, scale), c.receive) << c.shortened;
        EXPECT_EQ (manager->transmitTuneScale (2, scale), c.write) << c.shortened;
        synth.waitUntilIdle(); // the late replies are out before the next case asks
    }
}

TEST_F (Transfers, NakOnADumpIsAWriteError)
{
    synth.applyFault ("nak-at:3"); // inquiry, program 0, program 1, program 2
    LibraryData library;
    WriteLibraryProcess process (library);
    EXPECT_EQ (run (process), 6);
    EXPECT_EQ (process.getDetail(), "Please check tuning or any MIDI dump has finished.");
}

TEST_F (Transfers, CancellingAReceiveStopsBeforeTheNextProgram)
{
    synth.applyFault ("latency-ms:2");
    LibraryData library;
    ReceiveLibraryProcess process (library);
    midi::MidiDeviceManager::getInstance()->openPorts();
    midi::MidiCommunicationThread thread (process);
    thread.startThread();
    while (synth.getRequestCount() < 20)
        juce::Thread::sleep (2);
    thread.signalThreadShouldExit();
    ASSERT_TRUE (thread.waitForThreadToExit (5000));
    EXPECT_EQ (thread.getResult(), 1);
    EXPECT_EQ (process.getStatus(), "Canceled.");
    synth.waitUntilIdle();
    EXPECT_LT (synth.getRequestCount(), 40) << "no request after the cancellation";
}

TEST_F (Transfers, WriteLibraryPutsFavoritesIntoTheGlobalData)
{
    std::array<juce::uint8, 80> global{};
    for (size_t i = 0; i < global.size(); ++i)
        global[i] = (juce::uint8) (0x40 + i % 50);
    synth.setGlobalData (global);
    auto library = distinctive();
    ASSERT_EQ (manager->writeLibrary (library), 0);

    LibraryData memory;
    synth.readBack (memory);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (memory.getProgram (i).getDigest(), library.getProgram (i).getDigest()) << i;
    EXPECT_EQ (memory.getTuneScale (5).getDigest(), library.getTuneScale (5).getDigest());
    const auto after = synth.getGlobalData();
    EXPECT_EQ (juce::String::toHexString (after.data() + 28, 8, 1).toUpperCase(), "00 00 01 00 F3 01 0C 00");
    for (size_t i = 0; i < 80; ++i)
        ASSERT_TRUE ((i >= 28 && i < 60) || after[i] == global[i]) << "byte " << i << " is carried unchanged";
}

TEST_F (Transfers, FavoritesPadShortGlobalData)
{
    FavoriteData favorites;
    const auto padded = withFavorites (juce::MemoryBlock (60, true), favorites);
    EXPECT_EQ (padded.getSize(), 80u);
    EXPECT_EQ ((int) (juce::uint8) padded[28 + 2 * 15], 15);
    FavoriteData back;
    back.set (0, 0, 77);
    readFavorites (padded, back);
    EXPECT_TRUE (back == favorites);
}

TEST_F (Transfers, SelectedProgramsInSelectionOrder)
{
    auto memory = distinctive();
    synth.seed (memory);
    LibraryData received;
    ASSERT_EQ (manager->receiveSelectedPrograms ({ 3, 1, 2 }, received), 0);
    EXPECT_EQ (requestsOf (0x1C), (std::vector<juce::String>{ "03 00", "01 00", "02 00" }));
    EXPECT_EQ (received.getProgram (1).getName(), "Synth 1     ");
    EXPECT_EQ (received.getProgram (0).getName(), "Init Program");

    LibraryData edited;
    edited.getProgram (2).setName ("Edited");
    ASSERT_EQ (manager->writeSelectedPrograms ({ 3, 1, 2 }, edited), 0);
    EXPECT_EQ (requestsOf (0x4C), (std::vector<juce::String>{ "03 00 00", "01 00 00", "02 00 00" }));
    LibraryData after;
    synth.readBack (after);
    EXPECT_EQ (after.getProgram (2).getName(), "Edited      ");
    EXPECT_EQ (after.getProgram (4).getName(), "Synth 4     ");
}

TEST_F (Transfers, SingleTunings)
{
    auto memory = distinctive();
    synth.seed (memory);
    TuneScaleData scale;
    ASSERT_EQ (manager->receiveTuneScale (4, scale), 0);
    EXPECT_EQ (scale.getDigest(), memory.getTuneScale (4).getDigest());
    TuneOctData octave;
    octave.setEntry (0, 3, 3, 3);
    ASSERT_EQ (manager->transmitTuneOct (2, octave), 0);
    LibraryData after;
    synth.readBack (after);
    EXPECT_EQ (after.getTuneOct (2).getDigest(), octave.getDigest());
}

TEST_F (Transfers, UserDataReceiveAndWrite)
{
    // The synth holds two oscillators in slots 0 and 1.
    UserData onSynth;
    juce::MemoryBlock a (1100, true), b (1100, true);
    a[0] = 4;
    a[1] = 2;
    b[0] = 4;
    b[1] = 2;
    std::memcpy (static_cast<char*> (a.getData()) + 18, "First", 5);
    std::memcpy (static_cast<char*> (b.getData()) + 18, "Second", 6);
    onSynth.getOsc (0) = UserOscData (a);
    onSynth.getOsc (1) = UserOscData (b);
    synth.seedUserData (onSynth);

    UserData received;
    received.getDelFX (2) = UserDelFXData (a);
    ASSERT_EQ (manager->receiveUserData (received), 0);
    EXPECT_EQ (requestsOf (0x19).size(), 48u);
    EXPECT_EQ (received.getOsc (0).getState(), 1);
    EXPECT_EQ (received.getOsc (0).getNameText(), "First");
    EXPECT_EQ (received.getOsc (1).getSlotIndex(), 1);
    EXPECT_EQ (received.getDelFX (2).getState(), 0) << "a 10-byte status is an empty slot";

    // Exchanged in the librarian: exactly one swap, no data dump.
    UserData exchanged = received;
    std::swap (exchanged.getOsc (0), exchanged.getOsc (1));
    const auto before = synth.getRequests().size();
    ASSERT_EQ (manager->writeUserData (exchanged), 0);
    const auto all = synth.getRequests();
    std::vector<juce::String> swaps, dumps;
    for (size_t i = before; i < all.size(); ++i)
    {
        if (all[i].size() > 6 && all[i][6] == 0x1E)
            swaps.push_back (juce::String::toHexString (all[i].data(), (int) all[i].size(), 1).toUpperCase());
        if (all[i].size() > 6 && all[i][6] == 0x4A)
            dumps.push_back ("dump");
    }
    EXPECT_EQ (swaps, (std::vector<juce::String>{ "F0 42 36 00 01 51 1E 04 00 01 F7" }));
    EXPECT_TRUE (dumps.empty());
    UserData after;
    synth.readBackUserData (after);
    EXPECT_EQ (after.getOsc (0).getNameText(), "Second");

    // A unit loaded into empty slot 3: one dump, then state 1 with index 3.
    exchanged.getOsc (3) = UserOscData (a);
    const auto before2 = synth.getRequests().size();
    ASSERT_EQ (manager->writeUserData (exchanged), 0);
    int unitDumps = 0;
    const auto all2 = synth.getRequests();
    for (size_t i = before2; i < all2.size(); ++i)
        if (all2[i].size() > 8 && all2[i][6] == 0x4A)
        {
            ++unitDumps;
            EXPECT_EQ (all2[i][7], 4);
            EXPECT_EQ (all2[i][8], 3);
        }
    EXPECT_EQ (unitDumps, 1);
    EXPECT_EQ (exchanged.getOsc (3).getState(), 1);
    EXPECT_EQ (exchanged.getOsc (3).getSlotIndex(), 3);
}

TEST (UserSlotReordering, PairsStartWithTheHighestSlot)
{
    // (state, slot index) per slot: slots 0 and 2 known on the synth at 2 and 0, slot 1 new.
    const auto pairs = reorderPairs ({ { 1, 2 }, { 2, -1 }, { 1, 0 }, { 0, -1 }, { 1, 4 } });
    EXPECT_EQ (pairs, (std::vector<std::pair<int, int>>{ { 4, 4 }, { 0, 2 }, { 2, 0 } }));
}

// A message the port does not send ends the transfer at once with "could not send" and
// the port's reason, not after the reply time-out; nothing after it is sent.
TEST_F (Transfers, ASendThatFailsEndsTheTransferWithItsReason)
{
    const ReplyTimeouts patient{ 20000, 20000, 20000 };
    manager->setReplyTimeouts (patient);
    auto library = distinctive();
    const auto programDump = SysExGenerator (6).makeProgramDump (0, library.getProgram (0));
    backend.refuseMessagesLongerThan (programDump.getSize() - 1);

    const double start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (manager->writeLibrary (library), midi::resultSendFailed);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, patient.slotWriteMs)
        << "ended before the reply time-out";
    EXPECT_EQ (manager->getLastStatus(), "Could not send to the brisane.");
    EXPECT_EQ (manager->getLastDetail(), "The MIDI output did not send the message: the port refused a message of " +
                                             juce::String ((int) programDump.getSize()) + " bytes");
    EXPECT_TRUE (requestsOf (0x4C).empty()) << "the refused dump never arrived";
    EXPECT_EQ (synth.getRequestCount(), 1) << "only the device inquiry went out";

    // The same port with room again: the next transfer goes through.
    backend.refuseMessagesLongerThan (0);
    TuneScaleData scale;
    EXPECT_EQ (manager->receiveTuneScale (2, scale), midi::resultNoError);
}
