/*
 * Keeps the grid of favorites and moves it in and out of its container. Saving turns the grid into
 * an XML document and stores that as one text section; loading opens the container, checks its
 * tag, restores the defaults and reads the XML over them. All single reads and writes of the grid
 * pass one bounds check.
 */
#include "data/FavoriteData.h"

#include "data/SerializedSection.h"

namespace v58314_data
{
void FavoriteData::reset()
{
    // Numbers run on across banks: bank 1, entry 3 gets 1 * 8 + 3 = 11.
    for (int b = 0; b < bankCount; ++b)
        for (int e = 0; e < entryCount; ++e)
            values[(size_t) b][(size_t) e] = b * entryCount + e;
}

int FavoriteData::get (int bank, int entry) const
{
    // A bad position reads as 0, which is also a real slot number, so the result alone doesn't
    // reveal the error.
    return valid (bank, entry) ? values[(size_t) bank][(size_t) entry] : 0;
}

void FavoriteData::set (int bank, int entry, int value)
{
    // Only the position is checked; the value is stored as given.
    if (valid (bank, entry))
        values[(size_t) bank][(size_t) entry] = value;
}

data::SerializedData FavoriteData::serialize() const { return FavoriteDataSerializer::serialize (*this); }

bool FavoriteData::deserialize (const data::SerializedData& serialized)
{
    return FavoriteDataDeserializer::deserialize (serialized, *this) == FavoriteDataDeserializer::succeeded;
}

std::unique_ptr<juce::XmlElement> FavoriteDataXmlReaderWriter::createXml (const FavoriteData& favorites)
{
    auto root = std::make_unique<juce::XmlElement> ("brsn_Favorite");
    for (int b = 0; b < FavoriteData::bankCount; ++b)
    {
        auto* bank = root->createNewChildElement ("Bank");
        for (int e = 0; e < FavoriteData::entryCount; ++e)
            bank->createNewChildElement ("Data")->addTextElement (juce::String (favorites.get (b, e)));
    }
    return root;
}

bool FavoriteDataXmlReaderWriter::readXml (const juce::XmlElement& element, FavoriteData& favorites)
{
    if (!element.hasTagName ("brsn_Favorite"))
        return false;
    int b = 0;
    // Positions come from element order, since no index is written. Entries the document lacks
    // keep their earlier value.
    for (auto* bank : element.getChildWithTagNameIterator ("Bank"))
    {
        if (b >= FavoriteData::bankCount)
            break;
        int e = 0;
        for (auto* entry : bank->getChildWithTagNameIterator ("Data"))
        {
            if (e >= FavoriteData::entryCount)
                break;
            favorites.set (b, e++, entry->getAllSubText().getIntValue());
        }
        ++b;
    }
    return true;
}

juce::String FavoriteDataXmlReaderWriter::createDocument (const FavoriteData& favorites)
{
    return createXml (favorites)->toString();
}

data::SerializedData FavoriteDataSerializer::serialize (const FavoriteData& favorites)
{
    data::SerializedData result;
    data::SerializedSectionDataWriter writer (result);
    writer.addTextSection ("brsnFavD", FavoriteDataXmlReaderWriter::createDocument (favorites));
    writer.finish ("brsnFavS");
    return result;
}

int FavoriteDataDeserializer::deserialize (const data::SerializedData& serialized, FavoriteData& favorites)
{
    data::SerializedSectionDataReader reader (serialized);
    if (!reader.read())
        return unreadable;
    if (reader.getTag() != "brsnFavS")
        return wrongContainer;

    // Done only after both container checks, so those failures leave the favorites untouched. A
    // container without a matching section succeeds and leaves the defaults.
    favorites.reset();
    for (auto& section : reader.getSections())
    {
        if (section.tag != "brsnFavD")
            continue;
        auto xml = section.parseXml();
        if (xml == nullptr || !FavoriteDataXmlReaderWriter::readXml (*xml, favorites))
            return badDocument;
    }
    return succeeded;
}
} // namespace v58314_data
