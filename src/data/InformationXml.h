#pragma once

#include <juce_core/juce_core.h>
#include <memory>

namespace v58314_data
{
// The programmer-and-comment element shared by programs and tunings: a root of the
// record's kind with "Programmer" and "Comment" children, each always holding one text.
struct InformationXml
{
    static std::unique_ptr<juce::XmlElement> create (const juce::String& rootName, const juce::String& programmer,
                                                     const juce::String& comment);
    // Fails on another root; a missing child leaves its text as it was.
    static bool read (const juce::XmlElement& element, const juce::String& rootName, juce::String& programmer,
                      juce::String& comment);
    // The document form: UTF-8 declaration, a blank line, the element indented.
    static juce::String toDocument (const juce::XmlElement& element) { return element.toString(); }
    // The document of create (rootName, programmer, comment), written directly.
    static juce::String createDocument (const char* rootName, const juce::String& programmer,
                                        const juce::String& comment);
};
} // namespace v58314_data
