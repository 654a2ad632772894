#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Builds a ZIP archive from in-memory members: local headers with the data (raw
// deflate or stored), then the central directory and the end record. Every member
// carries the fixed time stamp 1 January 2013 00:00:00.
//
// The archive is built in one block, sized once for the largest archive the members
// can make (the sizes are known before compressing) and trimmed at the end: members
// are compressed straight into it, through one compressor for all of them.
class MemoryBasedZipBuilder
{
public:
    static constexpr juce::uint16 dosTime = 0x0000;
    static constexpr juce::uint16 dosDate = 0x4221;

    // A member whose bytes the builder copies.
    void addEntry (const juce::String& name, const void* data, size_t size, int compressionLevel = 5);
    void addEntry (const juce::String& name, const juce::String& text, int compressionLevel = 5);
    // A member whose bytes stay the caller's; they must stay put until the archive is built.
    void addEntryReference (const juce::String& name, const void* data, size_t size, int compressionLevel = 5);

    // Builds the whole archive into the block (its old contents go); false when
    // compression fails or the archive would outgrow the format's 32-bit sizes.
    bool buildArchive (juce::MemoryBlock& archive) const;

    // Builds the archive and writes it; false when building fails or the stream refuses bytes.
    bool writeToStream (juce::OutputStream& out) const;

    // Raw deflate (no zlib header) at the given level.
    static bool deflateRaw (const void* data, size_t size, int level, juce::MemoryBlock& result);

private:
    struct Entry
    {
        std::string name; // UTF-8, as stored
        juce::MemoryBlock owned;
        const void* data = nullptr; // null: the owned block
        size_t size = 0;
        int compressionLevel = 5;

        const void* bytes() const { return data != nullptr ? data : owned.getData(); }
    };

    std::vector<Entry> entries;
};
