#pragma once

#include <juce_core/juce_core.h>
#include <memory>

namespace application
{
// Parses every XML document that comes from outside the program (archive members,
// installed-preset index, serialized containers, the clipboard, the preferences
// file) with Expat, and builds the same juce::XmlElement tree that the readers use:
// element and attribute names as written, attributes in document order, text
// between elements kept as text elements, whitespace-only text between elements
// dropped. Whitespace-only text that is all an element holds is kept, so a text of
// only blanks reads back as written.
//
// Refused (null): anything that is not well-formed UTF-8 XML, a document type
// declaration (and with it every entity but the predefined ones and character
// references), nesting deeper than maxDepth, more than maxNodes elements and texts,
// and a document larger than maxDocumentBytes. Anything after the document element
// is ignored. JUCE's writer stays in use for what we write.
struct OutsideXmlParser
{
    // Our documents are a few levels deep; the largest, a library's index, holds about
    // 3,100 elements and texts.
    static constexpr int maxDepth = 32;
    static constexpr int maxNodes = 100000;
    static constexpr size_t maxDocumentBytes = 8 * 1024 * 1024;

    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size);
    static std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& document)
    {
        return parse (document.getData(), document.getSize());
    }
    // Null also when the file is missing, unreadable or too large.
    static std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
};
} // namespace application
