#include "base/Utf8Text.h"

#include <cstring>
#include <limits>
#include <string>

namespace application
{
namespace
{
// The length of the well-formed sequence at p (at most `left` bytes), or 0 when it is malformed.
size_t sequenceLength (const juce::uint8* p, size_t left)
{
    const auto b0 = p[0];
    if (b0 < 0x80)
        return 1;
    size_t length = 0;
    juce::uint8 low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3;
        if (b0 == 0xE0)
            low = 0xA0; // overlong
        else if (b0 == 0xED)
            high = 0x9F; // surrogates
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90; // overlong
        else if (b0 == 0xF4)
            high = 0x8F; // above U+10FFFF
    }
    else
        return 0;

    if (length > left || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return length;
}

size_t lengthUpToZero (const void* data, size_t size)
{
    if (data == nullptr)
        return 0;
    const void* zero = std::memchr (data, 0, size);
    return zero != nullptr ? (size_t) (static_cast<const char*> (zero) - static_cast<const char*> (data)) : size;
}
} // namespace

bool Utf8Text::isValid (const void* data, size_t size)
{
    size = lengthUpToZero (data, size);
    const auto* p = static_cast<const juce::uint8*> (data);
    for (size_t pos = 0; pos < size;)
    {
        const auto n = sequenceLength (p + pos, size - pos);
        if (n == 0)
            return false;
        pos += n;
    }
    return true;
}

juce::String Utf8Text::decode (const void* data, size_t size)
{
    // A juce::String is measured in int; anything longer is cut (a cut character is replaced below).
    size = std::min (lengthUpToZero (data, size), (size_t) std::numeric_limits<int>::max());
    if (size == 0)
        return {};
    const auto* p = static_cast<const juce::uint8*> (data);
    if (isValid (data, size))
        return juce::String::fromUTF8 (static_cast<const char*> (data), (int) size);

    // Each malformed byte becomes one replacement character, and decoding goes on with the next byte.
    std::string clean;
    clean.reserve (size + 16);
    for (size_t pos = 0; pos < size;)
    {
        const auto n = sequenceLength (p + pos, size - pos);
        if (n == 0)
        {
            clean += "\xEF\xBF\xBD";
            ++pos;
            continue;
        }
        clean.append (reinterpret_cast<const char*> (p + pos), n);
        pos += n;
    }
    return juce::String::fromUTF8 (clean.data(), (int) clean.size());
}

bool Utf8Text::decodeStrict (const void* data, size_t size, juce::String& text)
{
    text.clear();
    if (!isValid (data, size))
        return false;
    text = decode (data, size);
    return true;
}
} // namespace application
