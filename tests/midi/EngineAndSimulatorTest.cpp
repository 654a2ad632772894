#include "TempHome.h"
#include "base/CVTXResource.h"
#include "midi/CVTXMidi.h"
#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/MidiCommunicationTask.h"
#include "midi/simulator/SimulatedBrisane.h"

#include "MidiBytes.h"

#include <gtest/gtest.h>

using namespace v58314_midi;
using Kind = AnalyzedInformation;

namespace
{
// The real port layer on in-process ports with the simulated synthesizer attached.
struct Rig
{
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth;
    CVTXMidi port;

    explicit Rig (int channel = 0)
        : synth (backend, channel)
        , port (backend)
    {
        port.Create();
        EXPECT_TRUE (port.MidiInOpen (SimulatedBrisane::inputPortName));
        EXPECT_TRUE (port.MidiOutOpen (SimulatedBrisane::outputPortName));
    }
    ~Rig()
    {
        port.MidiInClose();
        port.MidiOutClose();
        port.Destroy();
    }
};

} // namespace

TEST (Engine, ResultTexts)
{
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    EXPECT_EQ (midi::getResultStatusText (0), "Succeeded.");
    EXPECT_EQ (midi::getResultDetailText (0), "");
    EXPECT_EQ (midi::getResultStatusText (1), "Canceled.");
    EXPECT_EQ (midi::getResultDetailText (1), "Canceled.");
    EXPECT_EQ (midi::getResultStatusText (3), "Timeout.");
    EXPECT_EQ (midi::getResultDetailText (3), "Please check the MIDI port settings in the Librarian.");
    EXPECT_EQ (midi::getResultDetailText (4), "Please check the MIDI port settings. ");
    EXPECT_EQ (midi::getResultStatusText (10), "Could not send to the brisane.");
    EXPECT_EQ (midi::getResultDetailText (10), "The MIDI output did not send the message: %1");
    EXPECT_EQ (midi::getResultStatusText (11), "brisane was disconnected");
    EXPECT_EQ (midi::getResultStatusText (12), "") << "past the last code";
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::japanese);
    EXPECT_EQ (midi::getResultStatusText (11), juce::String (juce::CharPointer_UTF8 ("brisane との接続が切れました")));
    EXPECT_TRUE (midi::getResultDetailText (10).contains ("%1")) << "the reason has its place in Japanese too";
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
}

TEST (Engine, WaitsTakeQueuedRepliesDropOthersAndTimeOutFromTheirStart)
{
    VirtualMidiPortBackend backend;
    CVTXMidi port (backend);
    MidiCommunicationTask task (port, 0);

    // Already queued before the wait: taken at once; unrelated ones before it are dropped.
    task.getQueue().pushBack (brsn_test::midiMessage ({ 0xF0, 0x43, 0x10, 0xF7 }));
    task.getQueue().pushBack (brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x23, 0xF7 }));
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (task.waitForReply ({ Kind::Ack }, 1000).kind, Kind::Ack);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0);
    EXPECT_EQ (task.getQueue().size(), 0u);

    // A stream of unrelated SysEx does not end the wait; the time-out still ends it.
    std::atomic<bool> stop{ false };
    std::thread noise (
        [&]
        {
            while (!stop)
            {
                task.sysExReceived (&port, brsn_test::midiMessage ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x23, 0xF7 }));
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        });
    const auto waitStart = juce::Time::getMillisecondCounterHiRes();
    const auto info = task.waitForReply ({ Kind::ProgramDump, Kind::Nak }, 300);
    const auto waited = juce::Time::getMillisecondCounterHiRes() - waitStart;
    stop = true;
    noise.join();
    EXPECT_EQ (info.kind, Kind::None);
    EXPECT_EQ (info.data.getSize(), 0u);
    EXPECT_GE (waited, 300.0);
    EXPECT_LT (waited, 2000.0);
}

TEST (Engine, DeviceInquiryLearnsTheChannel)
{
    Rig rig (3);
    DeviceInquiry inquiry (rig.port);
    int channel = -1;
    ASSERT_EQ (inquiry.inquire (channel), 0);
    EXPECT_EQ (channel, 3);
    const auto request = SysExGenerator (channel).makeProgramDumpRequest (0);
    EXPECT_TRUE (juce::String::toHexString (request.getData(), 3, 1).equalsIgnoreCase ("F0 42 33"));

    rig.synth.applyFault ("wrong-device");
    EXPECT_EQ (inquiry.inquire (channel), midi::resultTargetDevice);
}

TEST (Engine, ProgramTransactionAgainstTheSimulatedSynthUnderEveryNuisance)
{
    for (auto* fault : { "", "noise", "clock-bytes", "split", "latency-ms:20", "din-speed" })
    {
        Rig rig;
        v58314_data::LibraryData library;
        library.getProgram (137).setName ("Seeded 137");
        rig.synth.seed (library);
        if (*fault != 0)
        {
            ASSERT_TRUE (rig.synth.applyFault (fault));
        }

        MidiCommunicationTask task (rig.port, 0);
        ASSERT_TRUE (task.send (task.generator().makeProgramDumpRequest (137)));
        const auto info = task.waitForReply ({ Kind::Broken, Kind::ProgramDump, Kind::Nak }, 5000);
        ASSERT_EQ (info.kind, Kind::ProgramDump) << fault;
        EXPECT_EQ (info.value, 137);
        v58314_data::ProgramData received;
        received.setBytes (info.data);
        EXPECT_EQ (received.getName(), "Seeded 137  ") << fault;
    }
}

TEST (Engine, FaultsAtTheKthRequest)
{
    Rig rig;
    rig.synth.applyFault ("nak-at:1");
    rig.synth.applyFault ("truncate-at:2");
    rig.synth.applyFault ("silent-from:3");
    MidiCommunicationTask task (rig.port, 0);
    const std::initializer_list<int> accepted{ Kind::Broken, Kind::GlobalDump, Kind::Nak };
    const int expected[] = { Kind::GlobalDump, Kind::Nak, Kind::Broken, Kind::None };
    for (int k = 0; k < 4; ++k)
    {
        task.send (task.generator().makeGlobalDumpRequest());
        EXPECT_EQ (task.waitForReply (accepted, k == 3 ? 300 : 3000).kind, expected[k]) << "request " << k;
    }
    EXPECT_EQ (rig.synth.getRequestCount(), 4);
}

TEST (Engine, SimulatedMemoryAnswersAndStores)
{
    Rig rig;
    MidiCommunicationTask task (rig.port, 0);
    const auto gen = task.generator();

    // Writing a program and a scale is acknowledged and lands in memory.
    v58314_data::ProgramData program;
    program.setName ("Written");
    task.send (gen.makeProgramDump (499, program));
    EXPECT_EQ (task.waitForReply ({ Kind::Ack, Kind::Nak }, 3000).kind, Kind::Ack);
    v58314_data::TuneScaleData scale;
    scale.setEntry (0, 5, 6, 7);
    task.send (gen.makeTuneScaleDump (4, scale));
    EXPECT_EQ (task.waitForReply ({ Kind::Ack, Kind::Nak }, 3000).kind, Kind::Ack);
    v58314_data::LibraryData back;
    rig.synth.readBack (back);
    EXPECT_EQ (back.getProgram (499).getName(), "Written     ");
    EXPECT_EQ (back.getTuneScale (4).getNote (0), 5);

    // An empty user slot answers with 10 bytes, a filled one with 48.
    task.send (gen.makeUserSlotStatusRequest (4, 3));
    auto status = task.waitForReply ({ Kind::UserSlotStatus, Kind::Broken }, 3000);
    EXPECT_EQ (status.kind, Kind::UserSlotStatus);
    EXPECT_EQ (status.data, juce::MemoryBlock (32, true));

    juce::MemoryBlock unit (1200, true);
    unit[0] = 4;
    unit[1] = 2;
    std::memcpy (static_cast<char*> (unit.getData()) + 18, "SimOsc", 6);
    task.send (gen.makeUserSlotDump (4, 3, v58314_data::UserSlotData (unit)));
    EXPECT_EQ (task.waitForReply ({ Kind::Ack, Kind::Nak }, 3000).kind, Kind::Ack);
    task.send (gen.makeUserSlotStatusRequest (4, 3));
    status = task.waitForReply ({ Kind::UserSlotStatus, Kind::Broken }, 3000);
    ASSERT_EQ (status.kind, Kind::UserSlotStatus);
    EXPECT_EQ (v58314_data::UserUnitHeader::getName (static_cast<const juce::uint8*> (status.data.getData())),
               "SimOsc");

    v58314_data::UserData user;
    rig.synth.readBackUserData (user);
    EXPECT_EQ (user.getOsc (3).getState(), v58314_data::UserSlotData::stateBlockPresent);
    EXPECT_EQ (user.getOsc (3).getBlock().getSize(), 1200u);

    task.send (gen.makeSwapUserSlots (4, 3, 9));
    EXPECT_EQ (task.waitForReply ({ Kind::Ack }, 3000).kind, Kind::Ack);
    task.send (gen.makeClearUserSlot (4, 3));
    EXPECT_EQ (task.waitForReply ({ Kind::Ack }, 3000).kind, Kind::Ack);
    rig.synth.readBackUserData (user);
    EXPECT_EQ (user.getOsc (3).getState(), 0);
    EXPECT_EQ (user.getOsc (9).getNameText(), "SimOsc");
}

namespace
{
struct CountingProcess : midi::MidiCommunicationProcess
{
    std::atomic<int> steps{ 0 };
    int run() override
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (isCancelled())
            {
                reportResult (midi::resultCanceled);
                return midi::resultCanceled;
            }
            ++steps;
            setProgress ((float) i / 1000.0f);
            juce::Thread::sleep (1);
        }
        return 0;
    }
    juce::String getTitle() const override { return "counting"; }
    bool isCancellable() const override { return true; }
};
} // namespace

TEST (Engine, CancellationBetweenSteps)
{
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    CountingProcess process;
    midi::MidiCommunicationThread thread (process);
    thread.startThread();
    while (process.steps < 20)
        juce::Thread::sleep (1);
    thread.signalThreadShouldExit();
    ASSERT_TRUE (thread.waitForThreadToExit (5000));
    EXPECT_EQ (thread.getResult(), midi::resultCanceled);
    EXPECT_EQ (process.getStatus(), "Canceled.");
    EXPECT_LT (process.steps.load(), 1000);
}
