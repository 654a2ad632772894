#include "midi/CVTXMidiMessage.h"

CVTXMidiMessage::CVTXMidiMessage (const void* data, size_t size)
    : bytes (static_cast<const juce::uint8*> (data), static_cast<const juce::uint8*> (data) + size)
{
}

int CVTXMidiMessage::lengthForStatus (juce::uint8 status)
{
    if (status >= 0xC0 && status <= 0xDF)
        return 2;
    if (status == 0xF1 || status == 0xF3)
        return 2;
    if (status >= 0xF6)
        return 1;
    return 3;
}
