#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// What the port layer needs from the operating system's MIDI (or from an in-process
// stand-in): port names, one input and one output opened by index, bytes received,
// bytes sent. Sending returns at once; completions are reported afterwards.
class MidiPortBackend
{
public:
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        // Bytes as they arrived, in order; any thread.
        virtual void bytesReceived (const juce::uint8* data, size_t size) = 0;
        // A long message has left; any thread.
        virtual void longMessageSent (size_t size) = 0;
        // A long message did not leave (whole), for the reason given; any thread.
        virtual void longMessageFailed (size_t size, const juce::String& reason) { juce::ignoreUnused (size, reason); }
    };

    virtual ~MidiPortBackend() = default;

    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;

    virtual bool openInput (int index, Receiver& receiver) = 0;
    virtual void closeInput() = 0;
    virtual bool openOutput (int index, Receiver& receiver) = 0;
    virtual void closeOutput() = 0;

    // Hands the bytes over for sending and returns without waiting for them to leave.
    virtual bool send (const juce::uint8* data, size_t size) = 0;

    // The maker and product identifiers that the port's driver reports. False when the
    // MIDI interface reports none (ALSA does not), which is the default.
    virtual bool getDeviceIdentifiers (bool input, int index, int& manufacturerId, int& productId)
    {
        juce::ignoreUnused (input, index, manufacturerId, productId);
        return false;
    }

    // A port opened for probing, beside the main pair: the port scanner opens every
    // input and output at once through these, by the same indices as the main pair.
    class ProbePort
    {
    public:
        virtual ~ProbePort() = default;
        virtual bool send (const juce::uint8*, size_t) { return false; }
    };
    virtual std::unique_ptr<ProbePort> openProbeInput (int index, Receiver& receiver) = 0;
    virtual std::unique_ptr<ProbePort> openProbeOutput (int index) = 0;

    // Told that ports appeared or disappeared; any thread. A burst of changes may come
    // as one call or as many, so the listener reads the names again itself.
    class PortChangeListener
    {
    public:
        virtual ~PortChangeListener() = default;
        virtual void portsChanged() = 0;
    };

    // Starts telling the listener about port changes (null: stops; once this returns,
    // the old listener is not called again). False when the backend cannot watch its
    // ports, which is the default; the listener is then never called.
    virtual bool watchPorts (PortChangeListener* listener)
    {
        juce::ignoreUnused (listener);
        return false;
    }
};
