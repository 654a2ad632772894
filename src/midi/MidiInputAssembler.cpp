/*
 * A byte-by-byte state machine with two states, idle and inside a SysEx, told apart by what sysEx
 * holds, which outlives each call so that a message can span buffers.
 */
#include "midi/MidiInputAssembler.h"

void MidiInputAssembler::parse (const juce::uint8* data, size_t n, Output& output)
{
    size_t i = 0;
    size_t bufferStart = 0; // where this buffer's share of the current SysEx begins
    while (i < n)
    {
        const auto b = data[i];
        if (!isAssembling())
        {
            if (b < 0x80)
            {
                ++i; // no running status
                continue;
            }
            if (b == 0xF0)
            {
                sysEx.reset();
                sysEx.bytes.push_back (0xF0);
                output.receivingSysExChanged (true);
                bufferStart = i;
                ++i;
                continue;
            }
            const int length = CVTXMidiMessage::lengthForStatus (b);
            if (i + (size_t) length > n)
                return; // the rest of the buffer is dropped
            output.shortMessage (CVTXMidiMessage (data + i, (size_t) length));
            i += (size_t) length;
            continue;
        }

        if (b < 0x80)
        {
            output.receivingSysExChanged (true);
            sysEx.bytes.push_back (b);
            sysEx.inProgress = true;
            ++i;
        }
        else if (b == 0xF8)
        {
            output.shortMessage (CVTXMidiMessage (&b, 1));
            ++i;
        }
        else if (b == 0xF7)
        {
            sysEx.bytes.push_back (0xF7);
            ++i;
            const CVTXMidiMessage message (std::move (sysEx.bytes));
            // Cleared before the callback, so the output finds isAssembling false.
            sysEx.reset();
            // F0 at index 3 and F7 at index 9 give raw = data + 3 and length 7; for a message
            // carried over, raw starts at index 0.
            output.sysExMessage (message, data + bufferStart, i - bufferStart);
            output.receivingSysExChanged (false);
        }
        else
        {
            // Any other status byte abandons the message and is parsed normally.
            output.receivingSysExChanged (false);
            // The index stays put, so the next pass reads this byte as idle input: an F0 here
            // starts a new SysEx.
            sysEx.reset();
        }
    }

    if (!sysEx.bytes.empty())
    {
        sysEx.inProgress = true;
        output.sysExContinues (data, n);
    }
}
