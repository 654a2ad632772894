#pragma once

#include <juce_core/juce_core.h>

namespace application
{
// The text form of one binary block on the desktop clipboard, which carries text only:
// the format name, a colon, then the bytes in base64. Decoding accepts only text that
// starts with the requested format's name and decodes, within a bounded size, to a
// non-empty block; anything else is not that format.
struct ClipboardText
{
    // Bytes of one block at most; a program with long texts is far below this.
    static constexpr size_t maxDataSize = 256 * 1024;

    static juce::String encode (const juce::String& formatName, const juce::MemoryBlock& block);
    static bool decode (const juce::String& formatName, const juce::String& text, juce::MemoryBlock& block);
};
} // namespace application
