#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "midi/CVTXMidi.h"
#include "midi/MidiDeviceScanner.h"
#include "midi/MidiPortSettingsTarget.h"

#include <juce_events/juce_events.h>
#include <memory>

namespace midi
{
// Where the connection to the synthesizer stands, as the window's status shows it.
enum class Connection
{
    searching,    // a port scan runs (or one is about to, after a port change)
    connected,    // the synthesizer's ports are open
    notConnected, // no synthesizer found, or the chosen ports are not there
    portsFailed   // the ports are there but could not be opened
};

// Told on the message thread.
class MidiDeviceManagerListener
{
public:
    virtual ~MidiDeviceManagerListener() = default;
    virtual void scanFinished() = 0;
    // The connection changed (see getConnection).
    virtual void connectionChanged() {}
    // The port names changed: ports appeared or disappeared (a burst counts once).
    virtual void portListChanged() {}
};

// Decides which port pair the synthesizer is on (found by a scan, or named by the
// user) and opens it in the port layer. It follows the backend's port changes: after
// a burst of changes has settled, automatic selection searches again and manual
// selection reopens the chosen ports when they are back (or closes them when gone).
class MidiDeviceManager : public Singleton<MidiDeviceManager>,
                          public ListenerHolder<MidiDeviceManagerListener>,
                          public MidiDeviceScannerListener,
                          public application::MidiPortSettingsTarget,
                          public juce::DeletedAtShutdown,
                          private MidiPortBackend::PortChangeListener,
                          private juce::AsyncUpdater,
                          private juce::Timer
{
public:
    // How long the ports must stay unchanged before a burst of changes is acted on.
    static constexpr int settleTimeMs = 250;

    // The ports to use instead of the operating system's (the simulated synthesizer,
    // tests); set before the manager is first created. Not owned.
    static inline MidiPortBackend* backendOverride = nullptr;

    MidiDeviceManager();
    ~MidiDeviceManager() override;

    void setModelId (int id);
    int getModelId() const { return modelId; }
    int getMemberCode() const { return memberCode; }

    void setAutomaticPortSelection() override;
    void setManualPortSelection (const juce::String& inputName, const juce::String& outputName) override;
    void startScan() override;
    // Ends a running scan as having found nothing (quitting does not wait for it).
    void stopScan() { scanner.stopScan(); }
    // Starts a scan and runs the message loop until it has finished (the scan gives
    // up after its own wait; this stops waiting after the time limit in any case).
    // For callers without a message loop of their own, such as the command line.
    // True when the scan finished.
    bool scanAndWait (int timeLimitMs = 5000);

    bool openPorts();
    // Opens the ports for a foreground transfer, as every runner does it: true when
    // open, otherwise false with the text that says why (the synthesizer was not found,
    // or its ports would not open).
    bool openPortsForTransfer (juce::String& failureText);
    void closePorts();
    bool arePortsOpen() const { return portsOpen; }
    bool isAutomatic() const { return automatic; }
    bool isScanCompleted() const { return scanCompleted; }
    bool isScanning() const { return scanner.isScanning(); }

    Connection getConnection() const { return connection.load(); }
    // The names of the open pair (empty while none is open).
    juce::String getOpenInputName() const;
    juce::String getOpenOutputName() const;
    // Whether the backend reports port changes (false: only a new search finds a synthesizer).
    bool isWatchingPorts() const { return watching; }
    // Settled bursts that changed the port names (tests).
    int getPortChangeCount() const { return portChangeCount; }

    int getInputDeviceIndex();
    int getOutputDeviceIndex();
    bool isDeviceFound() const { return !automatic || scanner.isFound(); }

    CVTXMidi& getPort() { return port; }
    MidiPortBackend& getBackend() { return backend; }
    MidiDeviceScanner& getScanner() { return scanner; }
    juce::CriticalSection& getPortLock() { return portLock; }

    void scanFinished (MidiDeviceScanner*) override;

private:
    void portsChanged() override; // any thread: the port watcher's, or the one that attached a device
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void portListSettled();
    bool isTransferRunning() const;
    void updateConnection();

    std::unique_ptr<MidiPortBackend> ownBackend;
    MidiPortBackend& backend;
    MidiDeviceScanner scanner;
    CVTXMidi port;
    int modelId = -1;
    int memberCode = -1;
    bool portsOpen = false;
    bool automatic = true;
    bool scanCompleted = false;
    juce::String inputName, outputName;
    juce::String openInputName, openOutputName;
    juce::CriticalSection portLock;
    std::atomic<Connection> connection{ Connection::notConnected };
    Connection toldConnection = Connection::notConnected;
    std::atomic<bool> portChangePending{ false };
    bool watching = false;
    bool openFailed = false;        // the last attempt found the ports but could not open them
    bool rescanPending = false;     // a port change waits for the running scan or transfer
    bool settlePending = false;     // a port change waits to settle
    bool holdingConnection = false; // several steps change the ports: tell the outcome only
    int portChangeCount = 0;
    juce::StringArray knownInputs, knownOutputs;
    mutable juce::CriticalSection nameLock;
};
} // namespace midi
