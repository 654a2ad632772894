/*
 * Feeds damaged, oversized and hostile input to the three pieces that take data from outside: a
 * UTF-8 decoder, an XML parser and a file reader with a size limit. Most cases sit in tables whose
 * names are printed on failure, so one bad row does not hide the others. The decoder is checked
 * for replacement and for strict refusal. The parser is compared with JUCE's own on good documents
 * and must return null on bad ones. The reader is tried on links, pipes, devices and kernel files
 * as well as on regular files.
 */
#include "base/BoundedFileReader.h"
#include "base/OutsideXmlParser.h"
#include "base/Utf8Text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using application::BoundedFileReader;
using application::OutsideXmlParser;
using application::Utf8Text;

namespace
{
// Passes the length along, so a zero byte inside the text reaches the parser and does not cut the
// text short.
std::unique_ptr<juce::XmlElement> parse (const std::string& text)
{
    return OutsideXmlParser::parse (text.data(), text.size());
}

// The depth counts the outermost element too: nested (2) gives <a><a></a></a>.
std::string nested (int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}
} // namespace

TEST (Utf8Text, MalformedSequencesAreReplacedNeverPassedOn)
{
    struct Case
    {
        const char* name;
        // A std::string and not a plain pointer, because one case has a zero byte inside and needs
        // its length given.
        std::string bytes;
        bool valid;
        const char* decoded; // as UTF-8
    };
    // EF BF BD is U+FFFD, the replacement character. Each offending byte gets one of its own: the
    // cut-off E4 BD gives two, the three surrogate bytes give three. In the last case the text
    // ends at the zero byte, so the F0 behind it is neither decoded nor held against the text.
    const Case cases[] = {
        { "ascii", "abc", true, "abc" },
        { "two, three and four bytes", "\xC3\xA9\xE4\xBD\x9C\xF0\x9F\x8E\xB9", true,
          "\xC3\xA9\xE4\xBD\x9C\xF0\x9F\x8E\xB9" },
        { "ends in a lead byte", "ab\xF0", false, "ab\xEF\xBF\xBD" },
        { "lead byte cut short", "a\xE4\xBD", false, "a\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "lone continuation", "\x80x", false, "\xEF\xBF\xBDx" },
        { "overlong slash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "above U+10FFFF", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "text ends at a zero byte", std::string ("ok\0\xF0", 4), true, "ok" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (Utf8Text::isValid (c.bytes.data(), c.bytes.size()), c.valid) << c.name;
        const auto text = Utf8Text::decode (c.bytes.data(), c.bytes.size());
        // Whatever went in, the decoded string must itself be valid UTF-8, so later code never
        // meets a broken sequence.
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            << c.name;
        EXPECT_EQ (std::string (text.toRawUTF8()), std::string (c.decoded)) << c.name;

        // Starts with some text so that a refused decode is seen to empty the output and not just
        // leave it alone.
        juce::String strict ("before");
        EXPECT_EQ (Utf8Text::decodeStrict (c.bytes.data(), c.bytes.size(), strict), c.valid) << c.name;
        EXPECT_EQ (strict, c.valid ? text : juce::String()) << c.name;
    }
    // A null pointer gives an empty string even when the length says otherwise.
    EXPECT_EQ (Utf8Text::decode (nullptr, 5), juce::String());
}

// Our documents, written by JUCE's writer, read back as the tree JUCE's own parser makes.
TEST (OutsideXmlParser, BuildsTheTreeTheReadersKnow)
{
    juce::XmlElement index ("ZervMSLibrarian_Data");
    index.createNewChildElement ("Product")->addTextElement ("brisane");
    auto* contents = index.createNewChildElement ("Contents");
    contents->setAttribute ("NumProgramData", 2);
    // Raw line breaks and tabs in an attribute are turned into spaces by XML's normalization
    // rules. They survive only if they are written as character references and decoded again.
    contents->setAttribute ("Note", "line\nbreak\ttab \"quoted\" <&>");
    for (int i = 0; i < 2; ++i)
    {
        auto* p = contents->createNewChildElement ("ProgramData");
        p->createNewChildElement ("Information")->addTextElement ("Prog_00" + juce::String (i) + ".prog_info");
        p->createNewChildElement ("Empty");
    }
    auto* info = index.createNewChildElement ("brsn_ProgramInformation");
    info->createNewChildElement ("Programmer")->addTextElement (juce::String::fromUTF8 ("山田 & <co> ü"));
    info->createNewChildElement ("Comment")->addTextElement ("two\nlines, \ttab");
    auto* mixed = index.createNewChildElement ("Mixed");
    // Text on both sides of a child element: the blanks next to <b/> are content and must come
    // back.
    mixed->addTextElement ("before ");
    mixed->createNewChildElement ("b");
    mixed->addTextElement (" after");

    const auto document = index.toString();
    const auto utf8 = document.toStdString();
    auto ours = parse (utf8);
    auto theirs = juce::parseXML (document);
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (theirs, nullptr);
    // With false, the order of attributes counts too.
    EXPECT_TRUE (ours->isEquivalentTo (theirs.get(), false)) << ours->toString() << "\n" << theirs->toString();
    EXPECT_EQ (ours->toString(), document) << "written again, byte for byte the same";

    // Comments, CDATA, a byte-order mark, a Latin-1 declaration (read as UTF-8) and
    // whatever follows the document element.
    auto other = parse ("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- hi -->"
                        "<r a='1'><!-- x --><t>\xC3\xA9<![CDATA[<raw> ]]></t><c><![CDATA[ ]]></c></r>junk <");
    ASSERT_NE (other, nullptr);
    EXPECT_EQ (other->getStringAttribute ("a"), "1");
    // Plain text and CDATA join into one string. The bytes C3 A9 are one é in UTF-8; read by the
    // Latin-1 declaration they would be two characters.
    EXPECT_EQ (other->getChildByName ("t")->getAllSubText(), juce::String::fromUTF8 ("é<raw> "));
    EXPECT_EQ (other->getChildByName ("c")->getAllSubText(), " ") << "blank CDATA is content";
}

TEST (OutsideXmlParser, BlankTextsAreKeptLayoutIsNot)
{
    for (const char* blank : { " ", "   ", "\t", "\n", " \t \n ", " a ", "  lead", "trail  " })
    {
        juce::XmlElement root ("Info");
        root.createNewChildElement ("Programmer")->addTextElement (blank);
        // An element with an empty text must read back as empty, whether or not a text node is
        // made for it.
        root.createNewChildElement ("Comment")->addTextElement ({});
        auto back = parse (root.toString().toStdString());
        ASSERT_NE (back, nullptr);
        EXPECT_EQ (back->getChildByName ("Programmer")->getAllSubText(), juce::String (blank)) << "[" << blank << "]";
        EXPECT_EQ (back->getChildByName ("Comment")->getAllSubText(), "");
        // toString() puts the children on lines of their own, so there is white space between
        // them. It must be dropped here, while a blank text inside a leaf element is kept.
        EXPECT_EQ (back->getNumChildElements(), 2) << "the indentation is no text";
    }
}

// Hostile documents are refused (or, when well-formed, read) at once: no hang, no
// stack overflow, no read past the end, no memory blow-up.
TEST (OutsideXmlParser, HostileDocuments)
{
    // Each entity repeats the one before ten times: a is 10 characters, b 100, and so on up to g
    // with 10,000,000. The ten uses of g in the element would expand to 100,000,000 characters
    // from a document of under a thousand.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
        "]><l>&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;</l>";
    std::string huge = "<r>";
    huge.append ((size_t) 60 * 1024 * 1024, 'x');
    huge += "</r>";
    std::string wide = "<r>";
    // The loop includes maxNodes itself, so it adds maxNodes + 1 children and goes over the limit
    // even without counting <r>.
    for (int i = 0; i <= OutsideXmlParser::maxNodes; ++i)
        wide += "<a/>";
    wide += "</r>";

    struct Case
    {
        const char* name;
        std::string text;
    };
    // The depth is tried on both sides of its limit: maxDepth + 1 is refused here, maxDepth is
    // read at the end of the test. The zero byte case gives its length of 10, since a plain
    // literal would end after "<r>a".
    const Case refused[] = {
        { "character reference cut at the end", "<r>&#x" },
        { "character reference cut inside", "<r>&#x</r>" },
        { "trailing lead byte", "<r>text\xF0" },
        { "lead byte before the end tag", "<r>text\xF0</r>" },
        { "overlong form", "<r>\xC0\xBC</r>" },
        { "100,000 levels", nested (100000) },
        { "one level too deep", nested (OutsideXmlParser::maxDepth + 1) },
        { "entity bomb", laughs },
        { "external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>" },
        { "undeclared entity", "<r>&nbsp;</r>" },
        { "a text of 60 MB", huge },
        { "more nodes than any document of ours", wide },
        { "zero byte", std::string ("<r>a\0b</r>", 10) },
        { "unclosed", "<r><a></r>" },
        { "empty", "" },
    };
    // Refusal is a null result. A crash or a hang would show up as the test program failing, with
    // no case name.
    for (auto& c : refused)
        EXPECT_EQ (parse (c.text), nullptr) << c.name;

    // Well-formed, so read: an instruction followed by text inside an element.
    auto instruction = parse ("<ZervMSLibrarian_Data><?x?>b</ZervMSLibrarian_Data>");
    ASSERT_NE (instruction, nullptr);
    EXPECT_EQ (instruction->getAllSubText(), "b");
    EXPECT_NE (parse (nested (OutsideXmlParser::maxDepth)), nullptr) << "as deep as allowed";
}

TEST (OutsideXmlParser, FilesMissingOrTooLargeGiveNothing)
{
    auto folder = juce::File::createTempFile ("outside-xml");
    // createTempFile() only picks an unused name, so the folder has to be created here.
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_EQ (OutsideXmlParser::parse (folder.getChildFile ("missing.xml")), nullptr);
    // A path that exists but is no regular file gives null, just as a missing one does.
    EXPECT_EQ (OutsideXmlParser::parse (folder), nullptr) << "a folder";
    auto file = folder.getChildFile ("ok.xml");
    ASSERT_TRUE (file.replaceWithText ("<r><v>1</v></r>"));
    auto ok = OutsideXmlParser::parse (file);
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getChildByName ("v")->getAllSubText(), "1");
    folder.deleteRecursively();
}

// What the reader opens and how much it reads, whatever the file system says of the size.
TEST (BoundedFileReader, ReadsRegularFilesUpToTheLimit)
{
    auto folder = juce::File::createTempFile ("bounded-read");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("ten.bytes");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    const auto link = folder.getChildFile ("link.bytes");
    ASSERT_EQ (::symlink (file.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto pipe = folder.getChildFile ("pipe.bytes");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. A
    // reader that opens it the usual way would hang the test.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zero = folder.getChildFile ("zero.bytes");
    // /dev/zero has no end, so a link to it shows that the target's type is checked and not just
    // the name or the link.
    ASSERT_EQ (::symlink ("/dev/zero", zero.getFullPathName().toRawUTF8()), 0);
    const auto empty = folder.getChildFile ("empty.bytes");
    ASSERT_TRUE (empty.create());

    using R = BoundedFileReader::Result;
    struct Case
    {
        const char* name;
        juce::File file;
        size_t limit;
        R result;
        size_t size;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. An empty file
    // passes even with 0. Links are followed, and what they point to decides the result.
    const Case cases[] = {
        { "exactly the limit", file, 10, R::ok, 10 },
        { "one byte over", file, 9, R::tooLarge, 0 },
        { "a link to a regular file", link, 100, R::ok, 10 },
        { "an empty file", empty, 0, R::ok, 0 },
        { "a pipe (no writer: open() would wait)", pipe, 100, R::cannotOpen, 0 },
        { "a link to a device", zero, 100, R::cannotOpen, 0 },
        { "a folder", folder, 100, R::cannotOpen, 0 },
        { "missing", folder.getChildFile ("missing"), 100, R::cannotOpen, 0 },
        { "no name", juce::File(), 100, R::cannotOpen, 0 },
    };
    for (auto& c : cases)
    {
        // Filled beforehand with 9 bytes, so the expected size of 0 shows that a failed read
        // clears the block and leaves no old data.
        juce::MemoryBlock contents ("left over", 9);
        EXPECT_EQ (BoundedFileReader::read (c.file, c.limit, contents), c.result) << c.name;
        EXPECT_EQ (contents.getSize(), c.size) << c.name;
    }
    juce::MemoryBlock contents;
    ASSERT_EQ (BoundedFileReader::read (link, 10, contents), R::ok);
    EXPECT_EQ (contents.toString(), "0123456789");

    // The kernel's files say 0 bytes and have contents: read they are, and bounded.
    const juce::File status ("/proc/self/status");
    ASSERT_EQ (status.getSize(), 0);
    EXPECT_EQ (BoundedFileReader::read (status, 1 << 20, contents), R::ok);
    EXPECT_TRUE (contents.toString().contains ("Pid:"));
    // The file system reports 0 bytes for this file, so the limit of 16 can be enforced only by
    // counting what is really read.
    EXPECT_EQ (BoundedFileReader::read (status, 16, contents), R::tooLarge);
    folder.deleteRecursively();
}
