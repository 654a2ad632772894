#pragma once

#include "midi/CVTXMidiMessage.h"

class CVTXMidi;

// Told about what arrives at the port layer, on its delivery thread, under its listener lock.
class CVTXMidiListener
{
public:
    virtual ~CVTXMidiListener() = default;

    // A complete message that is not SysEx.
    virtual void shortMessageReceived (CVTXMidi* /*port*/, const CVTXMidiMessage& /*message*/) {}
    // A complete SysEx message, F0 to F7.
    virtual void sysExReceived (CVTXMidi* /*port*/, const CVTXMidiMessage& /*message*/) {}
    // The raw bytes of an input buffer that contributed to a SysEx message.
    virtual void rawSysExData (CVTXMidi* /*port*/, size_t /*length*/, const juce::uint8* /*bytes*/) {}
    // A long message left the driver.
    virtual void sendCompleted (CVTXMidi* /*port*/, size_t /*byteCount*/) {}
    // A long message did not leave the driver (whole); the reason as the driver gave it.
    virtual void sendFailed (CVTXMidi* /*port*/, size_t /*byteCount*/, const juce::String& /*reason*/) {}
    // The device of the open ports went away (unplugged, or its program ended).
    virtual void portDisconnected (CVTXMidi* /*port*/) {}
    // Reserved; the layer never calls it.
    virtual void reserved (CVTXMidi* /*port*/) {}
};
