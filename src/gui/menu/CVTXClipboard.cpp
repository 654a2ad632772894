#include "gui/menu/CVTXClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

int CVTXClipboard::formatFor (const juce::String& formatName)
{
    if (formatName == "TEXT")
        return textFormat;
    auto found = formats.find (formatName);
    if (found != formats.end())
        return found->second;
    // Registered numbers start where the platform's own formats end.
    const int number = 0xC000 + (int) formats.size();
    formats[formatName] = number;
    return number;
}

bool CVTXClipboard::setData (const juce::String& formatName, const juce::MemoryBlock& block)
{
    formatFor (formatName);
    if (formatName == "TEXT")
        juce::SystemClipboard::copyTextToClipboard (block.toString());
    else
        juce::SystemClipboard::copyTextToClipboard (encode (formatName, block));
    return true;
}

bool CVTXClipboard::getData (const juce::String& formatName, juce::MemoryBlock& block)
{
    formatFor (formatName);
    const auto text = juce::SystemClipboard::getTextFromClipboard();
    if (formatName == "TEXT")
    {
        if (text.isEmpty())
            return false;
        block.replaceAll (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return true;
    }
    return decode (formatName, text, block);
}

bool CVTXClipboard::isAvailable (const juce::String& formatName)
{
    juce::MemoryBlock ignored;
    return getData (formatName, ignored);
}
