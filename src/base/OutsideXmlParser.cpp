#include "base/OutsideXmlParser.h"

#include "base/BoundedFileReader.h"
#include "base/Utf8Text.h"

#include <algorithm>
#include <cstring>
#include <expat.h>
#include <string>
#include <vector>

namespace application
{
namespace
{
bool isXmlWhitespace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class TreeBuilder
{
public:
    explicit TreeBuilder (XML_Parser p)
        : parser (p)
    {
    }

    // One element being read: its children are linked once it ends (appending one
    // by one to a juce::XmlElement walks its whole list each time).
    struct Open
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
        std::string text;
        bool textFromCdata = false;
    };

    static void XMLCALL start (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeBuilder*> (self)->startElement (name, attributes);
    }
    static void XMLCALL end (void* self, const XML_Char*) { static_cast<TreeBuilder*> (self)->endElement(); }
    static void XMLCALL characters (void* self, const XML_Char* s, int length)
    {
        auto* b = static_cast<TreeBuilder*> (self);
        if (!b->open.empty())
            b->open.back().text.append (s, (size_t) length);
    }
    static void XMLCALL startCdata (void* self)
    {
        auto* b = static_cast<TreeBuilder*> (self);
        if (!b->open.empty())
            b->open.back().textFromCdata = true;
    }
    static void XMLCALL doctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // No document of ours declares a type; refusing it refuses every declared entity.
        static_cast<TreeBuilder*> (self)->refuse();
    }

    bool failed = false;
    std::unique_ptr<juce::XmlElement> root;

private:
    void refuse()
    {
        failed = true;
        XML_StopParser (parser, XML_FALSE);
    }

    bool countNode()
    {
        if (++nodes > OutsideXmlParser::maxNodes)
        {
            refuse();
            return false;
        }
        return true;
    }

    static juce::String text (const char* utf8) { return Utf8Text::decode (utf8, std::strlen (utf8)); }

    // Text before a child element or the end of its element. Whitespace-only text is
    // layout and dropped, unless it is all the element holds or came from a CDATA section.
    void flushText (Open& o, bool atEnd)
    {
        if (o.text.empty())
            return;
        const bool blank = std::all_of (o.text.begin(), o.text.end(), isXmlWhitespace);
        const bool onlyContent = atEnd && o.children.empty();
        if (!blank || o.textFromCdata || onlyContent)
        {
            if (countNode())
                o.children.emplace_back (
                    juce::XmlElement::createTextElement (Utf8Text::decode (o.text.data(), o.text.size())));
        }
        o.text.clear();
        o.textFromCdata = false;
    }

    void startElement (const XML_Char* name, const XML_Char** attributes)
    {
        if (failed || (int) open.size() >= OutsideXmlParser::maxDepth || !countNode())
        {
            refuse();
            return;
        }
        if (!open.empty())
            flushText (open.back(), false);

        Open o;
        o.element = std::make_unique<juce::XmlElement> (text (name));
        for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
            if (countNode())
                o.element->setAttribute (juce::Identifier (text (attributes[i])), text (attributes[i + 1]));
        open.push_back (std::move (o));
    }

    void endElement()
    {
        if (failed || open.empty())
            return;
        auto& o = open.back();
        flushText (o, true);
        for (auto it = o.children.rbegin(); it != o.children.rend(); ++it)
            o.element->prependChildElement (it->release());
        auto finished = std::move (o.element);
        open.pop_back();

        if (!open.empty())
        {
            open.back().children.push_back (std::move (finished));
            return;
        }
        // Like the readers always did, whatever follows the document element is not read.
        root = std::move (finished);
        XML_StopParser (parser, XML_FALSE);
    }

    XML_Parser parser;
    std::vector<Open> open;
    int nodes = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> OutsideXmlParser::parse (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > maxDocumentBytes)
        return nullptr;

    // The document is UTF-8 whatever its declaration says.
    XML_Parser parser = XML_ParserCreate ("UTF-8");
    if (parser == nullptr)
        return nullptr;
    TreeBuilder builder (parser);
    XML_SetUserData (parser, &builder);
    XML_SetElementHandler (parser, TreeBuilder::start, TreeBuilder::end);
    XML_SetCharacterDataHandler (parser, TreeBuilder::characters);
    XML_SetStartCdataSectionHandler (parser, TreeBuilder::startCdata);
    XML_SetStartDoctypeDeclHandler (parser, TreeBuilder::doctype);
    XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);

    XML_Parse (parser, static_cast<const char*> (data), (int) size, XML_TRUE);
    XML_ParserFree (parser);

    if (builder.failed)
        return nullptr;
    return std::move (builder.root);
}

std::unique_ptr<juce::XmlElement> OutsideXmlParser::parse (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (BoundedFileReader::read (file, maxDocumentBytes, bytes) != BoundedFileReader::Result::ok)
        return nullptr;
    return parse (bytes);
}
} // namespace application
