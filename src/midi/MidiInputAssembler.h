#pragma once

#include "midi/CVTXMidiMessage.h"

// Turns the raw input byte stream into whole messages: short messages, and SysEx
// messages assembled across any number of buffers, with timing clock bytes that
// arrive inside a SysEx taken out and passed on as messages of their own. The port
// layer and the port scanner both read their input through it, so the scan sees a
// reply exactly as a transfer would.
class MidiInputAssembler
{
public:
    class Output
    {
    public:
        virtual ~Output() = default;
        // A complete message that is not SysEx (a clock byte from inside a SysEx too).
        virtual void shortMessage (const CVTXMidiMessage& message) = 0;
        // A complete SysEx message, F0 to F7; `raw` holds this buffer's bytes of it,
        // up to and including the F7.
        virtual void sysExMessage (const CVTXMidiMessage& message, const juce::uint8* raw, size_t rawLength) = 0;
        // The buffer ended inside a SysEx message: all of it belongs to that message.
        virtual void sysExContinues (const juce::uint8*, size_t) {}
        // A SysEx message began or ended (completed or abandoned).
        virtual void receivingSysExChanged (bool) {}
    };

    // Parses one buffer; a SysEx still open at its end goes on with the next buffer.
    void parse (const juce::uint8* data, size_t size, Output& output);

    // Forgets a half-assembled message (the port was reopened).
    void reset() { sysEx.reset(); }

    bool isAssembling() const { return sysEx.inProgress || !sysEx.bytes.empty(); }

private:
    CSysExBuffer sysEx;
};
