#pragma once

#include <juce_core/juce_core.h>
#include <string>

namespace v58314_data
{
// Writing the small documents of a library without building an element tree, in
// exactly the bytes the framework's writer gives for the same tree (declaration, a
// blank line, two-space indentation, CR LF line ends). Saving builds about 520 of
// them; through element trees that took longer than compressing them.
struct XmlText
{
    // The framework's escaping of text content: letters, digits and a fixed set of
    // ASCII punctuation stay; & " > < become entities; CR and LF stay; every other
    // character, any non-ASCII one included, becomes a decimal character reference.
    static void appendEscaped (std::string& out, const juce::String& text);

    static constexpr const char* declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    static constexpr const char* newLine = "\r\n";
};
} // namespace v58314_data
