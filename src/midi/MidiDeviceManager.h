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
class MidiDeviceManagerListener
{
public:
    virtual ~MidiDeviceManagerListener() = default;
    virtual void scanFinished() = 0;
};

// Decides which port pair the synthesizer is on (found by a scan, or named by the
// user) and opens it in the port layer.
class MidiDeviceManager : public Singleton<MidiDeviceManager>,
                          public ListenerHolder<MidiDeviceManagerListener>,
                          public MidiDeviceScannerListener,
                          public application::MidiPortSettingsTarget,
                          public juce::DeletedAtShutdown
{
public:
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
    // Starts a scan and runs the message loop until it has finished (the scan gives
    // up after its own wait; this stops waiting after the time limit in any case).
    // For callers without a message loop of their own, such as the command line.
    // True when the scan finished.
    bool scanAndWait (int timeLimitMs = 5000);

    bool openPorts();
    void closePorts();
    bool arePortsOpen() const { return portsOpen; }
    bool isAutomatic() const { return automatic; }
    bool isScanCompleted() const { return scanCompleted; }
    bool isScanning() const { return scanner.isScanning(); }

    int getInputDeviceIndex();
    int getOutputDeviceIndex();
    bool isDeviceFound() const { return !automatic || scanner.isFound(); }

    CVTXMidi& getPort() { return port; }
    MidiPortBackend& getBackend() { return backend; }
    MidiDeviceScanner& getScanner() { return scanner; }
    juce::CriticalSection& getPortLock() { return portLock; }

    void scanFinished (MidiDeviceScanner*) override;

private:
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
    juce::CriticalSection portLock;
};
} // namespace midi
