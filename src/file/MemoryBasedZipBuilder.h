#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Builds a ZIP archive from in-memory members: local headers with the data (raw
// deflate or stored), then the central directory and the end record. Every member
// carries the fixed time stamp 1 January 2013 00:00:00.
class MemoryBasedZipBuilder
{
public:
    struct DataEntry
    {
        juce::String name;
        juce::MemoryBlock data;
        int compressionLevel = 5;
        juce::String storedName; // the name in the archive; the member name when empty

        const juce::String& getStoredName() const { return storedName.isNotEmpty() ? storedName : name; }
    };

    static constexpr juce::uint16 dosTime = 0x0000;
    static constexpr juce::uint16 dosDate = 0x4221;

    void addEntry (const juce::String& name, const void* data, size_t size, int compressionLevel = 5);
    void addEntry (const juce::String& name, const juce::String& text, int compressionLevel = 5);

    // Writes the archive; false when compression fails or the stream refuses bytes.
    bool writeToStream (juce::OutputStream& out) const;

    // Raw deflate (no zlib header) at the given level.
    static bool deflateRaw (const void* data, size_t size, int level, juce::MemoryBlock& result);

private:
    std::vector<DataEntry> entries;
};
