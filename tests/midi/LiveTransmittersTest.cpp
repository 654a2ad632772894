/*
 * Checks the live traffic beside the big transfers: edits sent in the background and notes coming
 * in. An edited program or tuning goes to the manager, whose transmitter thread sends it to the
 * session's synth, and the tests then read the synth's request log. The manager and the tuning
 * selection are shared by the whole program, so the fixture puts the selection back after each
 * test. The note test needs no synth: it feeds bytes into the port's parser and pumps the message
 * loop before it looks at what the listener got.
 */
#include "SimulatedSynthSession.h"
#include "base/CVTXResource.h"
#include "data/LiveTransmissionSink.h"
#include "data/SelectedTuning.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiNoteReceiveTask.h"
#include "midi/SysExCatalogue.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <gtest/gtest.h>

using namespace v58314_midi;
using namespace v58314_data;

namespace
{
class Live : public ::testing::Test
{
protected:
    // The session member is constructed before SetUp runs, so the synth is there when the ports
    // open. A failed ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE (midi::MidiDeviceManager::getInstance()->openPorts()); }
    void TearDown() override
    {
        // These are static and outlive the fixture; a test that unmutes live tuning would
        // otherwise affect the next one.
        SelectedTuning::liveTuningMuted = true;
        SelectedTuning::position = 6;
    }

    // Names of the programs the synth received as current program dumps.
    juce::StringArray currentProgramsReceived()
    {
        juce::StringArray names;
        for (auto& r : synth.getRequests())
            if (r.size() == 1179 && r[6] == 0x40)
            {
                // 1024 bytes pack into 1171: 146 groups of 7 become 8 bytes each, 1168, and the
                // last 2 become 3. With 7 bytes in front and the closing F7 that is the size 1179
                // tested above, so size minus 8 is the packed part.
                std::vector<juce::uint8> bytes (1024);
                unpackSevenBit (r.data() + 7, r.size() - 8, 1024, bytes.data());
                ProgramData p;
                p.setBytes (bytes.data());
                names.add (p.getName().trim());
            }
        return names;
    }

    void waitForTransmitter()
    {
        // Polls for at most 500 times 10 ms, about 5 seconds, and then returns without failing;
        // the expectations that follow have to notice a transmitter that is still running.
        for (int i = 0; i < 500 && manager->getProgramTransmitter().isThreadRunning(); ++i)
            juce::Thread::sleep (10);
    }

    // The session must stay above the synth reference, which is bound to a part of it.
    brsn_test::SimulatedSynthSession session;
    SimulatedBrisane& synth = session.synth;
    MidiCommunicationManager* manager = MidiCommunicationManager::getInstance();
};
} // namespace

TEST_F (Live, ABurstSendsTheFirstAndTheLastValue)
{
    // The delay keeps the first send busy while edits 2 to 10 come in. They replace one another as
    // the waiting value, so only "Edit 10" is left to send next.
    synth.applyFault ("latency-ms:40");
    for (int i = 1; i <= 10; ++i)
    {
        ProgramData p;
        p.setName ("Edit " + juce::String (i));
        manager->sendCurrentProgram (p);
        // The first edit is on its way before the others arrive.
        for (int wait = 0; i == 1 && wait < 200 && !manager->getProgramTransmitter().isSending(); ++wait)
            juce::Thread::sleep (1);
    }
    waitForTransmitter();
    EXPECT_EQ (currentProgramsReceived(), juce::StringArray ({ "Edit 1", "Edit 10" }));
    EXPECT_EQ (manager->getProgramTransmitter().getSentCount(), 2);
}

TEST_F (Live, NothingIsSentDuringAForegroundProcessAndTheSinkPublishes)
{
    // The data layer publishes through the manager, which is its sink.
    ASSERT_EQ (LiveTransmissionSink::getCurrent(), manager);
    ProgramData current;
    current.setName ("Published");
    LiveTransmissionSink::getAvailable()->transmitCurrentProgram (current);
    waitForTransmitter();
    EXPECT_EQ (currentProgramsReceived(), juce::StringArray ({ "Published" }));

    // During a library transfer the sink is not available and a direct send is dropped.
    bool sentDuring = false;
    manager->onProcessStarting = [&]
    {
        EXPECT_EQ (LiveTransmissionSink::getAvailable(), nullptr);
        ProgramData during;
        during.setName ("During");
        manager->sendCurrentProgram (during);
        // Noted inside the callback, while the process is starting: a transmitter woken by the
        // send above would be running by now.
        sentDuring = manager->getProgramTransmitter().isThreadRunning();
    };
    LibraryData library;
    ASSERT_EQ (manager->receiveSelectedPrograms ({ 1 }, library), 0);
    waitForTransmitter();
    EXPECT_FALSE (sentDuring);
    EXPECT_EQ (currentProgramsReceived(), juce::StringArray ({ "Published" }));

    // Tunings go out live only while the tuning page is in front.
    TuneScaleData scale;
    manager->transmitCurrentTuneScale (scale);
    juce::Thread::sleep (100);
    synth.waitUntilIdle();
    // Counted only once the synth is idle, so that the difference below comes from the unmuted
    // send alone.
    const auto before = synth.getRequestCount();
    SelectedTuning::liveTuningMuted = false;
    manager->transmitCurrentTuneScale (scale);
    for (int i = 0; i < 300 && synth.getRequestCount() < before + 2; ++i)
        juce::Thread::sleep (10);
    EXPECT_EQ (synth.getRequestCount(), before + 2) << "an inquiry and the current scale dump";
    // The dump is the last request, after the inquiry; index 7 is the byte right behind the
    // function byte.
    EXPECT_EQ (synth.getRequests().back()[7], 0x7F);
}

namespace
{
struct NoteLog : MidiNoteReceiveTaskListener
{
    std::vector<std::pair<int, bool>> notes;
    void noteReceived (int n, bool on) override { notes.emplace_back (n, on); }
};
} // namespace

TEST (NoteInput, ReportsNotesOnEveryChannelInOrder)
{
    VirtualMidiPortBackend backend;
    CVTXMidi port (backend);
    NoteOnOffReceiver receiver (port, nullptr);
    NoteLog log;
    // Both logs are declared after the receiver and so destroyed before it, which is why each is
    // removed by hand before the test ends.
    receiver.addListener (&log);

    auto feed = [&] (std::initializer_list<int> bytes)
    {
        std::vector<juce::uint8> v;
        for (int b : bytes)
            v.push_back ((juce::uint8) b);
        port.parseInput (v.data(), v.size());
    };
    feed ({ 0x95, 50, 100, 0x90, 60, 64 }); // channel 6 and channel 1
    brsn_test::pumpMessages();
    EXPECT_EQ (log.notes, (std::vector<std::pair<int, bool>>{ { 50, true }, { 60, true } }));

    // Velocity 0 is a note-off; control changes are no notes.
    feed ({ 0x90, 50, 0, 0x8F, 60, 10, 0xB0, 1, 2, 0x80, 61, 0 });
    // The log still holds the first two notes. The new bytes add 50 off by velocity 0, 60 off from
    // status 8F and 61 off from status 80, while the B0 message adds nothing.
    brsn_test::pumpMessages();
    EXPECT_EQ (log.notes, (std::vector<std::pair<int, bool>>{
                              { 50, true }, { 60, true }, { 50, false }, { 60, false }, { 61, false } }));
    receiver.removeListener (&log);

    // More unread notes than the ring holds: the oldest are overwritten.
    NoteLog late;
    receiver.addListener (&late);
    // Nothing is pumped inside the loop, so the notes pile up unread. The modulo keeps the note
    // number within a data byte, and velocity 1 keeps it a note-on.
    for (int i = 0; i < MidiNoteReceiveTask::ringSize + 3; ++i)
        feed ({ 0x90, i % 128, 1 });
    brsn_test::pumpMessages();
    EXPECT_LT (late.notes.size(), (size_t) MidiNoteReceiveTask::ringSize);
    ASSERT_FALSE (late.notes.empty());
    // The last i is ringSize + 2, so that value modulo 128 is the newest note.
    EXPECT_EQ (late.notes.back().first, (MidiNoteReceiveTask::ringSize + 2) % 128) << "the newest note is kept";
    receiver.removeListener (&late);
}
