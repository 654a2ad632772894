/*
 * A small fixed grid of program slot numbers with its XML form and its container form. The grid's
 * own serialize and deserialize delegate to the helper structs, which in turn use the XML class
 * for the document inside the container.
 */
#pragma once

#include "data/Data.h"

#include <array>
#include <memory>

namespace v58314_data
{
// Two banks of eight favorites, each a program slot number.
class FavoriteData : public data::Data, public data::SerializableData
{
public:
    static constexpr int bankCount = 2;
    static constexpr int entryCount = 8;

    FavoriteData() { reset(); }

    // Bank 0 holds 0..7, bank 1 holds 8..15.
    void reset();
    int get (int bank, int entry) const;
    void set (int bank, int entry, int value);

    bool operator== (const FavoriteData& other) const { return values == other.values; }

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& serialized) override;

private:
    // Shared guard of get and set, which must run before the casts to size_t, where a negative
    // index would turn huge.
    static bool valid (int bank, int entry)
    {
        return juce::isPositiveAndBelow (bank, bankCount) && juce::isPositiveAndBelow (entry, entryCount);
    }
    std::array<std::array<juce::int32, entryCount>, bankCount> values{};
};

class FavoriteDataXmlReaderWriter
{
public:
    static std::unique_ptr<juce::XmlElement> createXml (const FavoriteData& favorites);
    // Fills what the document names; a third "Bank" or a ninth "Data" is ignored.
    static bool readXml (const juce::XmlElement& element, FavoriteData& favorites);
    static juce::String createDocument (const FavoriteData& favorites);
};

struct FavoriteDataSerializer
{
    static data::SerializedData serialize (const FavoriteData& favorites);
};

struct FavoriteDataDeserializer
{
    // The numbering is particular to this type: unreadable is 3 here but 2 in the library's
    // deserializer, so compare by name.
    enum Result
    {
        succeeded = 0,
        wrongContainer = 1,
        badDocument = 2,
        unreadable = 3
    };
    static int deserialize (const data::SerializedData& serialized, FavoriteData& favorites);
};
} // namespace v58314_data
