#pragma once

#include "midi/MidiPortBackend.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The far end of an in-process port pair: the simulated synthesizer, or a test.
class VirtualMidiDevice
{
public:
    virtual ~VirtualMidiDevice() = default;
    // Bytes the application sent to this device, in order, on the backend's sender thread.
    virtual void receiveFromHost (const juce::uint8* data, size_t size) = 0;
};

// In-process MIDI ports to which a simulated device attaches, listed before the
// ports of an optional real backend (so both can be used side by side). Attaching
// and detaching a device are port changes, as are the real backend's.
class VirtualMidiPortBackend : public MidiPortBackend
{
public:
    explicit VirtualMidiPortBackend (MidiPortBackend* realPorts = nullptr);
    ~VirtualMidiPortBackend() override;

    // Adds a port pair: the application's input named inputName receives what the
    // device sends; what the application sends to outputName reaches the device.
    void attach (const juce::String& inputName, const juce::String& outputName, VirtualMidiDevice& device);
    void detach (VirtualMidiDevice& device);

    // Lets a port report driver identifiers, as a driver that has them would (tests).
    void setDeviceIdentifiers (bool input, const juce::String& portName, int manufacturerId, int productId);
    bool getDeviceIdentifiers (bool input, int index, int& manufacturerId, int& productId) override;

    // A port fault: the output refuses every message longer than this (0: none), as a
    // port whose receiver has no room for it; the sender is told that it failed.
    void refuseMessagesLongerThan (size_t bytes);

    // Called by a device to send bytes to the application (any thread).
    void sendToHost (VirtualMidiDevice& device, const juce::uint8* data, size_t size);

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    bool openInput (int index, Receiver& receiver) override;
    void closeInput() override;
    bool openOutput (int index, Receiver& receiver) override;
    void closeOutput() override;
    bool send (const juce::uint8* data, size_t size) override;
    std::unique_ptr<ProbePort> openProbeInput (int index, Receiver& receiver) override;
    std::unique_ptr<ProbePort> openProbeOutput (int index) override;
    // Always true: the virtual ports are watched whether or not the real ones can be.
    bool watchPorts (PortChangeListener* listener) override;

    // Probe ports register here while they are open.
    void addProbeInput (VirtualMidiDevice* device, Receiver* receiver);
    void removeProbeInput (Receiver* receiver);
    void queueForDevice (VirtualMidiDevice* device, const juce::uint8* data, size_t size);

private:
    struct Pair
    {
        juce::String inputName, outputName;
        VirtualMidiDevice* device;
    };
    void senderLoop();
    void notifyPortsChanged(); // attach, detach and the real backend's changes

    struct RealPortChanges : PortChangeListener
    {
        explicit RealPortChanges (VirtualMidiPortBackend& b)
            : owner (b)
        {
        }
        void portsChanged() override { owner.notifyPortsChanged(); }
        VirtualMidiPortBackend& owner;
    };
    RealPortChanges realPortChanges{ *this };

    MidiPortBackend* real;
    std::mutex watchLock; // held while the watcher is told, so it never goes away meanwhile
    PortChangeListener* watcher = nullptr;
    std::mutex lock;
    std::mutex deliveryLock;          // held while bytes go to receivers, so none goes away meanwhile
    std::recursive_mutex sendingLock; // held while bytes go to a device, so none goes away meanwhile
    std::vector<Pair> pairs;
    Receiver* inputReceiver = nullptr;
    VirtualMidiDevice* inputDevice = nullptr;
    Receiver* outputReceiver = nullptr;
    VirtualMidiDevice* outputDevice = nullptr;
    bool realInput = false, realOutput = false;
    size_t refusedAbove = 0;

    struct Identifiers
    {
        bool input;
        juce::String portName;
        int manufacturerId, productId;
    };
    std::vector<Identifiers> identifiers;

    std::vector<std::pair<VirtualMidiDevice*, Receiver*>> probeInputs;
    struct Outgoing
    {
        VirtualMidiDevice* device;
        Receiver* receiver;
        std::vector<juce::uint8> bytes;
    };
    std::condition_variable signal;
    std::deque<Outgoing> outgoing;
    bool stopping = false;
    std::thread sender;
};
