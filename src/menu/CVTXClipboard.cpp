#include "CVTXClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr juce::juce_wchar separator = ':';

// Base64 of maxDataSize bytes, with padding.
constexpr size_t maxEncodedLength = (CVTXClipboard::maxDataSize + 2) / 3 * 4;

bool isBase64Character (juce::juce_wchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}
} // namespace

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

juce::String CVTXClipboard::encode (const juce::String& formatName, const juce::MemoryBlock& block)
{
    return formatName + juce::String::charToString (separator) +
           juce::Base64::toBase64 (block.getData(), block.getSize());
}

bool CVTXClipboard::decode (const juce::String& formatName, const juce::String& text, juce::MemoryBlock& block)
{
    const auto prefix = formatName + juce::String::charToString (separator);
    if (!text.startsWith (prefix))
        return false;
    const auto body = text.substring (prefix.length()).trimEnd();
    if (body.isEmpty() || (size_t) body.length() > maxEncodedLength)
        return false;
    for (auto c : body)
        if (!isBase64Character (c))
            return false;

    juce::MemoryOutputStream decoded;
    if (!juce::Base64::convertFromBase64 (decoded, body) || decoded.getDataSize() == 0 ||
        decoded.getDataSize() > maxDataSize)
        return false;
    block = decoded.getMemoryBlock();
    return true;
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
