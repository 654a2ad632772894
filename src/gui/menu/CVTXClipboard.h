#pragma once

#include "base/ClipboardText.h"

#include <juce_core/juce_core.h>

#include <map>

// The system clipboard for our own binary formats. The desktop clipboard carries text
// only, so a block travels as one line: the format name, a colon, then the bytes in
// base64. Reading accepts only text that starts with the requested format's name and
// decodes, within a bounded size, to a non-empty block; anything else on the
// clipboard is not that format and is left alone. Built on the stack around one use.
class CVTXClipboard
{
public:
    static constexpr size_t maxDataSize = application::ClipboardText::maxDataSize;

    // "TEXT" is plain text; every other name gets a number of its own, remembered for
    // the life of this object.
    int formatFor (const juce::String& formatName);

    bool setData (const juce::String& formatName, const juce::MemoryBlock& block);
    bool getData (const juce::String& formatName, juce::MemoryBlock& block);
    bool isAvailable (const juce::String& formatName);

    // The clipboard text of a block, and back; decode is false for anything else.
    static juce::String encode (const juce::String& formatName, const juce::MemoryBlock& block)
    {
        return application::ClipboardText::encode (formatName, block);
    }
    static bool decode (const juce::String& formatName, const juce::String& text, juce::MemoryBlock& block)
    {
        return application::ClipboardText::decode (formatName, text, block);
    }

    static constexpr int textFormat = 1;

private:
    std::map<juce::String, int> formats;
};
