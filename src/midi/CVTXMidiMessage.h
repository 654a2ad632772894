#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One MIDI message as an owned byte string.
class CVTXMidiMessage
{
public:
    CVTXMidiMessage() = default;
    CVTXMidiMessage (const void* data, size_t size);
    explicit CVTXMidiMessage (std::vector<juce::uint8> data)
        : bytes (std::move (data))
    {
    }
    CVTXMidiMessage (const juce::MemoryBlock& block)
        : CVTXMidiMessage (block.getData(), block.getSize())
    {
    }

    const juce::uint8* getData() const { return bytes.data(); }
    juce::uint32 getSize() const { return (juce::uint32) bytes.size(); }
    const std::vector<juce::uint8>& getBytes() const { return bytes; }

    // A message of at least 3 bytes starting FF is a meta message: its status and data read 0.
    bool isMeta() const { return bytes.size() >= 3 && bytes[0] == 0xFF; }
    juce::uint8 getStatus() const { return bytes.empty() || isMeta() ? 0 : bytes[0]; }
    juce::uint8 getData1() const { return bytes.size() >= 2 && !isMeta() ? bytes[1] : 0; }
    juce::uint8 getData2() const { return bytes.size() >= 3 && !isMeta() ? bytes[2] : 0; }
    bool isSysEx() const { return !bytes.empty() && bytes[0] == 0xF0; }

    // Two words carried along with the message and otherwise unused.
    juce::uint32 userWord1 = 0, userWord2 = 0;

    // The length a message has by its status byte (short messages, no running status).
    static int lengthForStatus (juce::uint8 status);

private:
    std::vector<juce::uint8> bytes;
};

// Collects one incoming SysEx message from F0 to F7.
struct CSysExBuffer
{
    std::vector<juce::uint8> bytes;
    bool inProgress = false;

    void reset()
    {
        bytes.clear();
        inProgress = false;
    }
};
