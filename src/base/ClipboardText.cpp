#include "base/ClipboardText.h"

namespace application
{
namespace
{
constexpr juce::juce_wchar separator = ':';

// Base64 of maxDataSize bytes, with padding.
constexpr size_t maxEncodedLength = (ClipboardText::maxDataSize + 2) / 3 * 4;

bool isBase64Character (juce::juce_wchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}
} // namespace

juce::String ClipboardText::encode (const juce::String& formatName, const juce::MemoryBlock& block)
{
    return formatName + juce::String::charToString (separator) +
           juce::Base64::toBase64 (block.getData(), block.getSize());
}

bool ClipboardText::decode (const juce::String& formatName, const juce::String& text, juce::MemoryBlock& block)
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
} // namespace application
