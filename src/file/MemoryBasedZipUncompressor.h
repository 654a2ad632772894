#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <vector>

// Reads a ZIP archive's central directory and extracts its members into memory.
// Nothing from the file is trusted: offsets and sizes are checked against the
// file, and an archive that announces more than maxTotalBytes of members, or a
// member that inflates past its declared size, is refused before it can take
// more memory than that.
class MemoryBasedZipUncompressor
{
public:
    static constexpr juce::int64 maxArchiveBytes = 64 * 1024 * 1024;
    static constexpr juce::uint64 maxTotalBytes = 64 * 1024 * 1024;
    static constexpr int maxMembers = 65535;

    // One member of the central directory.
    struct ZipInputStream
    {
        juce::String name;
        juce::uint16 method = 0;
        juce::uint32 crc = 0;
        juce::uint32 compressedSize = 0;
        juce::uint32 size = 0;
        juce::uint32 localHeaderOffset = 0;
    };

    MemoryBasedZipUncompressor() = default;
    explicit MemoryBasedZipUncompressor (const juce::File& file) { open (file); }

    // Reads the file and its directory; no members when it is not a ZIP archive.
    void open (const juce::File& file);
    void openFromMemory (const juce::MemoryBlock& archive);

    int getNumMembers() const { return (int) members.size(); }
    const std::vector<ZipInputStream>& getMembers() const { return members; }
    bool isRefused() const { return refused; }
    // The file was missing, a folder, or could not be read: readers report "Could not open file."
    bool couldNotOpen() const { return openFailed; }

    // Extracts every member not ending in "/"; an empty text on success, else
    // "Failed to open the zip file for reading".
    juce::String extractAll();

    // The extracted data of a member (case-sensitive name), or null.
    const juce::MemoryBlock* find (const juce::String& name) const;
    const std::vector<std::pair<juce::String, juce::MemoryBlock>>& getExtracted() const { return extracted; }

    static bool inflateRaw (const void* data, size_t size, size_t expectedSize, juce::MemoryBlock& result);

private:
    bool readDirectory();
    bool extract (const ZipInputStream& member, juce::MemoryBlock& result) const;

    juce::MemoryBlock archive;
    std::vector<ZipInputStream> members;
    std::vector<std::pair<juce::String, juce::MemoryBlock>> extracted;
    std::map<juce::String, size_t> byName;
    bool refused = false;
    bool openFailed = false;
};
