#pragma once

#include <juce_core/juce_core.h>

namespace application
{
// The one way from bytes that came from outside the program to a juce::String: every
// file kind, archive member names, texts in MIDI messages, the hand-over socket and
// the clipboard. JUCE's UTF-8 decoder trusts its input: a text whose last character
// is cut short makes it step over the terminating zero. So no outside byte reaches a
// juce::String without being checked here first.
//
// Well-formed means RFC 3629 UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF. A text ends at its first zero byte.
struct Utf8Text
{
    // True when the bytes up to the first zero byte (or the end) are well-formed.
    static bool isValid (const void* data, size_t size);

    // The text of the bytes up to the first zero byte; every malformed sequence
    // becomes U+FFFD, so the result is always safe to use.
    static juce::String decode (const void* data, size_t size);
    static juce::String decode (const juce::MemoryBlock& block) { return decode (block.getData(), block.getSize()); }

    // For input that is refused whole when it is not well-formed: false and an empty text then.
    static bool decodeStrict (const void* data, size_t size, juce::String& text);
};
} // namespace application
