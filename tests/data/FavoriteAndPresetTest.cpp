/*
 * Checks how favourite slots and presets survive storage as XML and as tagged containers. The
 * favourite tests write a table, read it back, then feed the readers short, oversized and
 * malformed documents to pin down which entries change and which result code comes back. The
 * preset tests treat the information document likewise, then cover the fallback objects behind
 * out-of-range indexes. Readers fill an object the caller passes in, so marker values are often
 * planted first.
 */
#include "data/FavoriteData.h"
#include "data/PresetData.h"
#include "data/SerializedSection.h"

#include <gtest/gtest.h>

using namespace v58314_data;

namespace
{
// Malformed text parses to a null pointer, and the callers dereference the result at once, so pass
// well-formed XML.
std::unique_ptr<juce::XmlElement> xml (const char* text) { return juce::parseXML (juce::String (text)); }
} // namespace

TEST (FavoriteData, DefaultsAndRoundTrip)
{
    FavoriteData f;
    // Defaults run on across the banks as 8 * bank + entry, so bank 1, entry 7 gives 15.
    EXPECT_EQ (f.get (0, 0), 0);
    EXPECT_EQ (f.get (0, 7), 7);
    EXPECT_EQ (f.get (1, 0), 8);
    EXPECT_EQ (f.get (1, 7), 15);

    f.set (1, 3, 499);
    f.set (0, 0, -4);
    FavoriteData back;
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (f.serialize(), back), 0);
    EXPECT_TRUE (back == f);

    auto document = FavoriteDataXmlReaderWriter::createDocument (f);
    EXPECT_TRUE (document.contains ("<Data>-4</Data>"));
    EXPECT_TRUE (document.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST (FavoriteData, PartialDocumentsAndExtraElements)
{
    FavoriteData f;
    // Data elements advance the entry index and Other does not, so 6 lands in entry 1. Entries 3
    // to 7 get no element and keep their defaults.
    ASSERT_TRUE (FavoriteDataXmlReaderWriter::readXml (
        *xml ("<brsn_Favorite><Bank><Data>5</Data><Other>9</Other><Data>6</Data><Data>7</Data></Bank></brsn_Favorite>"),
        f));
    const int bank0[] = { 5, 6, 7, 3, 4, 5, 6, 7 };
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ (f.get (0, e), bank0[e]);
    EXPECT_EQ (f.get (1, 0), 8) << "bank 1 unchanged";

    FavoriteData g;
    juce::String many ("<brsn_Favorite>");
    for (int b = 0; b < 3; ++b)
    {
        many << "<Bank>";
        // Each value encodes its place as 100 * bank + entry: bank 1, entry 7 must read 107, while
        // the surplus ninth element carries 108.
        for (int e = 0; e < 9; ++e)
            many << "<Data>" << (100 * b + e) << "</Data>";
        many << "</Bank>";
    }
    many << "</brsn_Favorite>";
    ASSERT_TRUE (FavoriteDataXmlReaderWriter::readXml (*juce::parseXML (many), g));
    EXPECT_EQ (g.get (0, 7), 7);
    EXPECT_EQ (g.get (1, 7), 107) << "a ninth Data and a third Bank are ignored";
    EXPECT_EQ (g.get (2, 0), 0) << "no third bank exists";

    FavoriteData h;
    // Text that is no number reads as 0 and still counts as success, as does an empty root. A
    // different root name is refused.
    ASSERT_TRUE (FavoriteDataXmlReaderWriter::readXml (
        *xml ("<brsn_Favorite><Bank><Data>abc</Data></Bank></brsn_Favorite>"), h));
    EXPECT_EQ (h.get (0, 0), 0);
    EXPECT_EQ (h.get (0, 1), 1);
    EXPECT_TRUE (FavoriteDataXmlReaderWriter::readXml (*xml ("<brsn_Favorite/>"), h));
    EXPECT_FALSE (FavoriteDataXmlReaderWriter::readXml (*xml ("<Favorite/>"), h));
}

TEST (FavoriteData, DeserializerResultCodes)
{
    // Builds a container with the given tag and at most one document section; a null document
    // leaves it without sections, so the outer tag is tested alone.
    auto container = [] (const char* tag, const char* document)
    {
        data::SerializedData d;
        data::SerializedSectionDataWriter writer (d);
        if (document != nullptr)
            writer.addTextSection ("brsnFavD", document);
        writer.finish (tag);
        return d;
    };
    FavoriteData f;
    f.set (0, 0, 42);
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (container ("brsnProg", nullptr), f), 1);
    EXPECT_EQ (f.get (0, 0), 42) << "unchanged on a wrong container";
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (container ("brsnFavS", "<Favorite/>"), f), 2);
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (container ("brsnFavS", "<brsn_Fav"), f), 2);
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (data::SerializedData(), f), 3);
    // The marker goes in again because the calls above may have changed it; the zero below then
    // proves the reset.
    f.set (0, 0, 42);
    EXPECT_EQ (FavoriteDataDeserializer::deserialize (container ("brsnFavS", nullptr), f), 0);
    EXPECT_EQ (f.get (0, 0), 0) << "reset to defaults before reading";
}

TEST (PresetInformation, XmlReadAndWrite)
{
    PresetInformation info;
    info.dataId = "Factory Presets";
    info.name = "Factory";
    info.version = 1;
    info.numberOfPrograms = 200;
    info.date = "2018-12-27";
    auto element = PresetInformationXmlReaderWriter::createXml (info);
    juce::StringArray order;
    for (auto* c : element->getChildIterator())
        order.add (c->getTagName());
    EXPECT_EQ (order, juce::StringArray (
                          { "DataID", "Name", "Author", "Version", "NumOfProg", "Date", "Prefix", "Copyright" }));
    EXPECT_TRUE (element->toString().contains ("<Author/>")) << "empty texts as empty elements";

    PresetInformation back;
    back.author = "kept?";
    ASSERT_TRUE (PresetInformationXmlReaderWriter::readXml (*element, back));
    EXPECT_EQ (back.dataId, "Factory Presets");
    EXPECT_EQ (back.name, "Factory");
    EXPECT_EQ (back.version, 1);
    EXPECT_EQ (back.numberOfPrograms, 200);
    EXPECT_EQ (back.date, "2018-12-27");
    EXPECT_EQ (back.author, "") << "an empty element is read as the empty text";

    // Starting values differ from the defaults, so a kept field can be told from a reset one: the
    // version stays 7 while the program count goes from 3 to 500.
    PresetInformation partial;
    partial.version = 7;
    partial.numberOfPrograms = 3;
    partial.name = "old";
    ASSERT_TRUE (
        PresetInformationXmlReaderWriter::readXml (*xml ("<brsn_Preset><DataID>x</DataID></brsn_Preset>"), partial));
    EXPECT_EQ (partial.numberOfPrograms, 500) << "a missing NumOfProg means 500";
    EXPECT_EQ (partial.version, 7);
    EXPECT_EQ (partial.name, "old");
    EXPECT_FALSE (PresetInformationXmlReaderWriter::readXml (*xml ("<Preset/>"), partial));
}

TEST (PresetData, FallbacksAndInitialize)
{
    PresetData preset;
    preset.getProgram (3).setName ("Three");
    // The capture spans just the one out-of-range call because the whole output is compared. The
    // name set there goes to a fallback object, so program 3 keeps its own.
    testing::internal::CaptureStdout();
    preset.getProgram (500).setName ("lost");
    const auto out = testing::internal::GetCapturedStdout();
    EXPECT_EQ (out, "Preset Program Number Error: 500\n");
    EXPECT_EQ (preset.getProgram (3).getName(), "Three       ");

    PresetLibrary library;
    library.add (preset);
    EXPECT_EQ (library.getCount(), 1);
    EXPECT_EQ (library.getPreset (0).getProgram (3).getName(), "Three       ");
    EXPECT_EQ (&library.getPreset (-1), &library.getPreset (1)) << "both give the fallback preset";
    EXPECT_EQ (library.getPreset (-1).getProgram (3).getName(), "Init Program");

    preset.initialize();
    EXPECT_EQ (preset.getProgram (3).getName(), "Init Program");
    EXPECT_EQ (preset.getInformation().numberOfPrograms, 500);
    library.clear();
    EXPECT_EQ (library.getCount(), 0);
}
