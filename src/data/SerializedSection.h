#pragma once

#include "data/Data.h"
#include "data/SerializedDataHeader.h"

#include <vector>

namespace data
{
// Writes a container: a placeholder header, then sections, then the real header.
class SerializedSectionDataWriter
{
public:
    explicit SerializedSectionDataWriter (SerializedData& target);

    void addSection (const juce::String& tag, const void* payload, size_t size);
    void addSection (const juce::String& tag, const juce::MemoryBlock& payload)
    {
        addSection (tag, payload.getData(), payload.getSize());
    }
    // UTF-8 text followed by one zero byte.
    void addTextSection (const juce::String& tag, const juce::String& text);
    void finish (const juce::String& tag);

private:
    juce::MemoryOutputStream out;
    juce::int64 start;
    juce::uint32 count = 0, total = 0;
};

struct SerializedSection
{
    juce::String tag;
    juce::uint16 reservedA = 0, reservedB = 0, reservedC = 0;
    juce::MemoryBlock payload;

    // The payload as UTF-8 text, without its trailing zero (malformed bytes replaced).
    juce::String getText() const;
    // The payload as an XML document (without its trailing zero); null when it is none.
    std::unique_ptr<juce::XmlElement> parseXml() const;
};

// Reads a container back; never trusts a size beyond the block.
class SerializedSectionDataReader
{
public:
    explicit SerializedSectionDataReader (const SerializedData& source);
    // The reader keeps a reference to the block: never hand it a temporary.
    explicit SerializedSectionDataReader (const SerializedData&& source) = delete;

    bool read();

    const juce::String& getTag() const { return tag; }
    const std::vector<SerializedSection>& getSections() const { return sections; }

private:
    const juce::MemoryBlock& block;
    juce::String tag;
    juce::uint16 reservedA = 0, reservedB = 0, reservedC = 0;
    std::vector<SerializedSection> sections;
};
} // namespace data
