#include "TempHome.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiDriverCheck.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <gtest/gtest.h>
#include <thread>

using namespace v58314_midi;
using brsn_test::pumpUntil;

namespace
{
// A device that answers a port search with whatever reply it is given (or nothing).
struct OtherDevice : VirtualMidiDevice
{
    VirtualMidiPortBackend* ports = nullptr;
    std::vector<juce::uint8> answer;
    void receiveFromHost (const juce::uint8* d, size_t n) override
    {
        if (!answer.empty() && n >= 6 && d[2] == 0x50)
            ports->sendToHost (*this, answer.data(), answer.size());
    }
};

struct ScanObserver : midi::MidiDeviceManagerListener
{
    int finished = 0;
    void scanFinished() override { ++finished; }
};

bool scanAndWait (midi::MidiDeviceManager& manager, ScanObserver& observer)
{
    const int before = observer.finished;
    manager.startScan();
    EXPECT_TRUE (manager.isScanning());
    for (int i = 0; i < 400 && observer.finished == before; ++i)
        brsn_test::pumpMessages (10);
    return observer.finished > before;
}
} // namespace

TEST (DeviceManager, TheScanFindsTheSecondPairAndIgnoresOddReplies)
{
    VirtualMidiPortBackend backend;
    OtherDevice other;
    other.ports = &backend;
    // A 14-byte answer of the right shape otherwise: not a search reply.
    other.answer = { 0xF0, 0x42, 0x50, 0x01, 0x00, 0x00, 0x51, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 };
    backend.attach ("other IN", "other OUT", other);
    SimulatedBrisane synth (backend, 2);

    midi::MidiDeviceManager::backendOverride = &backend;
    {
        midi::MidiDeviceManager manager;
        manager.setModelId (0x0151);
        ScanObserver observer;
        manager.addListener (&observer);

        EXPECT_FALSE (manager.openPorts()) << "no scan has completed: it starts one";
        for (int i = 0; i < 400 && observer.finished == 0; ++i)
            brsn_test::pumpMessages (10);
        ASSERT_EQ (observer.finished, 1);
        EXPECT_FALSE (manager.isScanning());
        EXPECT_TRUE (manager.isDeviceFound());
        EXPECT_EQ (manager.getInputDeviceIndex(), 1);
        EXPECT_EQ (manager.getOutputDeviceIndex(), 1) << "the echo names the output that reached the synth";
        EXPECT_TRUE (manager.openPorts());
        EXPECT_EQ (manager.getPort().getOutputDeviceIndex(), 1);

        // New port settings do not reopen an open pair.
        manager.setManualPortSelection ("gone IN", "gone OUT");
        EXPECT_TRUE (manager.openPorts());
        manager.closePorts();
        EXPECT_FALSE (manager.openPorts()) << "a stored name that no longer exists";
        EXPECT_EQ (manager.getInputDeviceIndex(), -1);

        manager.setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
        EXPECT_TRUE (manager.openPorts());
        manager.closePorts();

        // The other device now answers properly (any member code) on its own pair.
        other.answer = { 0xF0, 0x42, 0x50, 0x01, 0x00, 0x00, 0x51, 0x01, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 };
        manager.setAutomaticPortSelection();
        ASSERT_TRUE (scanAndWait (manager, observer));
        EXPECT_TRUE (manager.isDeviceFound());
        manager.removeListener (&observer);
    }
    midi::MidiDeviceManager::backendOverride = nullptr;
}

TEST (DeviceManager, TheScanAssemblesRepliesAsTheTransferPathDoes)
{
    // An interface may deliver a reply in pieces, with clock bytes inside it.
    for (const char* fault : { "clock-bytes", "split" })
    {
        VirtualMidiPortBackend backend;
        OtherDevice other;
        backend.attach ("other IN", "other OUT", other);
        SimulatedBrisane synth (backend, 3);
        ASSERT_TRUE (synth.applyFault (fault));

        midi::MidiDeviceManager::backendOverride = &backend;
        {
            midi::MidiDeviceManager manager;
            manager.setModelId (0x0151);
            ScanObserver observer;
            manager.addListener (&observer);
            ASSERT_TRUE (scanAndWait (manager, observer)) << fault;
            EXPECT_TRUE (manager.isDeviceFound()) << fault;
            EXPECT_EQ (manager.getInputDeviceIndex(), 1) << fault;
            EXPECT_EQ (manager.getOutputDeviceIndex(), 1) << fault;
            manager.removeListener (&observer);
        }
        midi::MidiDeviceManager::backendOverride = nullptr;
    }
}

TEST (DeviceManager, NothingToProbeEndsTheScanAtOnce)
{
    VirtualMidiPortBackend backend;
    midi::MidiDeviceManager::backendOverride = &backend;
    {
        midi::MidiDeviceManager manager;
        manager.setModelId (0x0151);
        ScanObserver observer;
        manager.addListener (&observer);
        ASSERT_TRUE (scanAndWait (manager, observer));
        EXPECT_FALSE (manager.isDeviceFound());
        EXPECT_FALSE (manager.openPorts());
        manager.removeListener (&observer);
    }
    midi::MidiDeviceManager::backendOverride = nullptr;
}

#include "base/CVTXResource.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/MidiCommunicationTask.h"

namespace
{
// Reads the global data: the device inquiry, then one request.
struct GlobalDataProcess : midi::MidiCommunicationProcess
{
    juce::MemoryBlock received;
    bool sawBusy = false;
    int run() override
    {
        sawBusy = v58314_data::LiveTransmissionSink::getCurrent()->isTransferRunning();
        setProgress (0.0f);
        auto& port = midi::MidiDeviceManager::getInstance()->getPort();
        int channel = 0;
        const int inquiry = DeviceInquiry (port).inquire (channel);
        if (inquiry != 0)
        {
            reportResult (inquiry);
            return inquiry;
        }
        MidiCommunicationTask task (port, channel);
        task.send (task.generator().makeGlobalDumpRequest());
        const auto reply = task.waitForReply (
            { AnalyzedInformation::Broken, AnalyzedInformation::GlobalDump, AnalyzedInformation::Nak }, 5000);
        const int result = reply.kind == AnalyzedInformation::GlobalDump ? 0
                           : reply.kind == AnalyzedInformation::Nak      ? midi::resultNakOnReceive
                           : reply.kind == AnalyzedInformation::Broken   ? midi::resultMessageBroken
                                                                         : midi::resultTimeout;
        if (result != 0)
            reportResult (result);
        received = reply.data;
        setProgress (1.0f);
        return result;
    }
    juce::String getTitle() const override { return "global"; }
};
} // namespace

TEST (CommunicationManager, LaunchRunsOneProcessWhileBusyAndReportsPortFailures)
{
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend, 9);
    midi::MidiDeviceManager::backendOverride = &backend;
    {
        auto* devices = midi::MidiDeviceManager::getInstance();
        devices->setModelId (0x0151);
        devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);

        auto* manager = v58314_midi::MidiCommunicationManager::getInstance();
        auto process = std::make_unique<GlobalDataProcess>();
        auto* running = process.get();
        bool sawBusy = false;
        manager->onProcessStarting = [&] { sawBusy = manager->isBusy(); };
        EXPECT_EQ (manager->launch (std::move (process)), 0);
        (void) running; // deleted by launch
        EXPECT_TRUE (sawBusy) << "live transmitters are stopped once the busy flag is set";
        EXPECT_FALSE (manager->isBusy());
        EXPECT_EQ (synth.getRequestCount(), 2) << "inquiry and one request";

        // Another channel: the synth answers on 9 and the process follows it.
        auto faulty = std::make_unique<GlobalDataProcess>();
        synth.applyFault ("nak-at:3");
        EXPECT_EQ (manager->launch (std::move (faulty)), midi::resultNakOnReceive);

        devices->closePorts();
        devices->setManualPortSelection ("nowhere", "nowhere");
        auto unplugged = std::make_unique<GlobalDataProcess>();
        auto* u = unplugged.get();
        v58314_midi::HeadlessProcessRunner runner;
        EXPECT_EQ (runner.runProcess (*u), midi::resultFailedToOpenDialog);
        EXPECT_EQ (u->getStatus(), "Failed to open the MIDI port.");
        brsn_test::resetSingleton<v58314_midi::MidiCommunicationManager>();
        brsn_test::resetSingleton<midi::MidiDeviceManager>();
    }
    midi::MidiDeviceManager::backendOverride = nullptr;
}

TEST (MidiDriverCheck, OnlyAnotherMakersDriverWarns)
{
    struct Case
    {
        const char* what;
        int inMaker, inProduct, outMaker, outProduct; // -1: the port reports nothing
        bool acceptable;
    };
    const Case cases[] = {
        { "no identifiers (ALSA)", -1, -1, -1, -1, true },   { "the maker's driver", 55, 5, 55, 6, true },
        { "products swapped", 55, 6, 55, 5, false },         { "another maker", 1, 5, 1, 6, false },
        { "only the output reports", -1, -1, 55, 6, false },
    };
    for (auto& c : cases)
    {
        VirtualMidiPortBackend backend;
        SimulatedBrisane synth (backend);
        if (c.inMaker >= 0)
            backend.setDeviceIdentifiers (true, SimulatedBrisane::inputPortName, c.inMaker, c.inProduct);
        if (c.outMaker >= 0)
            backend.setDeviceIdentifiers (false, SimulatedBrisane::outputPortName, c.outMaker, c.outProduct);
        midi::MidiDeviceManager::backendOverride = &backend;
        auto* devices = midi::MidiDeviceManager::getInstance();
        devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
        EXPECT_EQ (midi::MidiDriverCheck::isDriverAcceptable (*devices), c.acceptable) << c.what;

        // A port that is not chosen yet (or gone) leaves nothing to check.
        devices->setManualPortSelection ("gone", SimulatedBrisane::outputPortName);
        EXPECT_TRUE (midi::MidiDriverCheck::isDriverAcceptable (*devices)) << c.what;
        brsn_test::resetSingleton<midi::MidiDeviceManager>();
        midi::MidiDeviceManager::backendOverride = nullptr;
    }
}

namespace
{
// Counts the device manager's notifications and remembers each connection it was told.
struct ConnectionObserver : midi::MidiDeviceManagerListener
{
    midi::MidiDeviceManager* manager = nullptr;
    int scans = 0, portLists = 0;
    std::vector<midi::Connection> connections;
    void scanFinished() override { ++scans; }
    void portListChanged() override { ++portLists; }
    void connectionChanged() override { connections.push_back (manager->getConnection()); }
};

} // namespace

TEST (DeviceManagerHotPlug, EachSettledBurstOfPortChangesStartsOneSearch)
{
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend, 0);
    synth.setAttached (false);
    OtherDevice other;
    other.ports = &backend;
    midi::MidiDeviceManager::backendOverride = &backend;
    {
        midi::MidiDeviceManager manager;
        manager.setModelId (0x0151);
        EXPECT_TRUE (manager.isWatchingPorts());
        EXPECT_EQ (manager.getConnection(), midi::Connection::searching) << "a search is about to run";
        ConnectionObserver observer;
        observer.manager = &manager;
        manager.addListener (&observer);
        manager.startScan();
        ASSERT_TRUE (pumpUntil ([&] { return observer.scans == 1; }));
        EXPECT_EQ (manager.getConnection(), midi::Connection::notConnected);

        // A device brings its ports with another one plugged in at the same moment: one
        // burst, one search, which finds the synthesizer and opens its ports.
        backend.attach ("other IN", "other OUT", other);
        synth.setAttached (true);
        ASSERT_TRUE (pumpUntil ([&] { return observer.scans == 2; }));
        brsn_test::pumpMessages (2 * midi::MidiDeviceManager::settleTimeMs);
        EXPECT_EQ (observer.scans, 2) << "one search for the whole burst";
        EXPECT_EQ (observer.portLists, 1);
        EXPECT_EQ (manager.getPortChangeCount(), 1);
        EXPECT_EQ (manager.getConnection(), midi::Connection::connected);
        EXPECT_TRUE (manager.arePortsOpen());
        EXPECT_EQ (manager.getOpenInputName(), SimulatedBrisane::inputPortName);
        EXPECT_EQ (manager.getOpenOutputName(), SimulatedBrisane::outputPortName);

        // Unplugged: the ports close at once and the search that follows finds nothing.
        synth.setAttached (false);
        ASSERT_TRUE (pumpUntil ([&] { return observer.scans == 3; }));
        EXPECT_FALSE (manager.arePortsOpen());
        EXPECT_EQ (manager.getConnection(), midi::Connection::notConnected);
        EXPECT_EQ (manager.getOpenInputName(), juce::String());
        const std::vector<midi::Connection> expected{
            midi::Connection::notConnected, midi::Connection::searching,    midi::Connection::connected,
            midi::Connection::searching,    midi::Connection::notConnected,
        };
        EXPECT_EQ (observer.connections, expected) << "every change told once, in order";

        // A pair pulled out and plugged in again within one burst leaves the names as
        // they were, but its ports must open anew: one more search.
        synth.setAttached (true);
        ASSERT_TRUE (pumpUntil ([&] { return manager.arePortsOpen(); }));
        const int scansBefore = observer.scans;
        synth.setAttached (false);
        synth.setAttached (true);
        ASSERT_TRUE (pumpUntil ([&] { return observer.scans == scansBefore + 1; }));
        brsn_test::pumpMessages (2 * midi::MidiDeviceManager::settleTimeMs);
        EXPECT_EQ (observer.scans, scansBefore + 1);
        EXPECT_EQ (observer.portLists, 3) << "the names did not change";
        EXPECT_EQ (manager.getConnection(), midi::Connection::connected);
        // The reopened pair reaches the synthesizer.
        const int requests = synth.getRequestCount();
        const std::vector<juce::uint8> inquiry{ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
        ASSERT_TRUE (manager.getPort().Out (CVTXMidiMessage (inquiry)));
        // Sending returns before the bytes arrive.
        EXPECT_TRUE (pumpUntil ([&] { return synth.getRequestCount() == requests + 1; }));
        manager.removeListener (&observer);
    }
    midi::MidiDeviceManager::backendOverride = nullptr;
}

TEST (DeviceManagerHotPlug, ManualSelectionReopensTheChosenPortsWhenTheyComeBack)
{
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend, 0);
    midi::MidiDeviceManager::backendOverride = &backend;
    {
        midi::MidiDeviceManager manager;
        manager.setModelId (0x0151);
        manager.setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
        ConnectionObserver observer;
        observer.manager = &manager;
        manager.addListener (&observer);
        ASSERT_TRUE (manager.openPorts());
        EXPECT_EQ (manager.getConnection(), midi::Connection::connected);

        synth.setAttached (false);
        ASSERT_TRUE (pumpUntil ([&] { return !manager.arePortsOpen(); }));
        EXPECT_EQ (manager.getConnection(), midi::Connection::notConnected);
        EXPECT_FALSE (manager.openPorts()) << "the chosen ports are not there";

        synth.setAttached (true);
        ASSERT_TRUE (pumpUntil ([&] { return manager.arePortsOpen(); }));
        EXPECT_EQ (manager.getConnection(), midi::Connection::connected);
        EXPECT_EQ (observer.scans, 0) << "manual selection never searches";
        EXPECT_EQ (observer.portLists, 2);

        EXPECT_EQ (manager.getOpenInputName(), SimulatedBrisane::inputPortName);
        manager.removeListener (&observer);
    }
    midi::MidiDeviceManager::backendOverride = nullptr;
}

TEST (DeviceManagerHotPlug, ASynthUnpluggedDuringATransferEndsItAtOnceAsDisconnected)
{
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend, 0);
    ASSERT_TRUE (synth.applyFault ("din-speed")); // the library takes minutes at this speed
    midi::MidiDeviceManager::backendOverride = &backend;
    {
        auto* devices = midi::MidiDeviceManager::getInstance();
        devices->setModelId (0x0151);
        devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
        auto* communication = v58314_midi::MidiCommunicationManager::getInstance();
        // Waits far longer than the transfer may take to end: the port watcher's news
        // ends it, not a reply time-out.
        const v58314_midi::ReplyTimeouts patient{ 20000, 20000, 20000 };
        communication->setReplyTimeouts (patient);

        std::atomic<double> unpluggedAt{ 0.0 };
        std::thread unplug (
            [&]
            {
                juce::Thread::sleep (500);
                unpluggedAt = juce::Time::getMillisecondCounterHiRes();
                synth.setAttached (false);
            });
        v58314_data::LibraryData received;
        const int result = communication->receiveLibrary (received);
        const double ended = juce::Time::getMillisecondCounterHiRes();
        unplug.join();
        EXPECT_EQ (result, midi::resultDisconnected);
        EXPECT_LT (ended - unpluggedAt.load(), patient.replyMs) << "ended before the reply time-out";
        EXPECT_EQ (communication->getLastStatus(), "brisane was disconnected");
        EXPECT_FALSE (communication->isBusy());

        // The change that came meanwhile is acted on once the transfer is over.
        EXPECT_TRUE (pumpUntil ([&] { return !devices->arePortsOpen(); }));
        EXPECT_EQ (devices->getConnection(), midi::Connection::notConnected);
        v58314_data::TuneScaleData scale;
        EXPECT_NE (communication->receiveTuneScale (0, scale), midi::resultNoError) << "no ports, no transfer";

        // Plugged in again: the chosen ports reopen and a transfer runs as before.
        synth.setAttached (true);
        ASSERT_TRUE (pumpUntil ([&] { return devices->arePortsOpen(); }));
        EXPECT_EQ (communication->receiveTuneScale (0, scale), midi::resultNoError);
    }
    brsn_test::resetSingleton<v58314_midi::MidiCommunicationManager>();
    brsn_test::resetSingleton<midi::MidiDeviceManager>();
    midi::MidiDeviceManager::backendOverride = nullptr;
}
