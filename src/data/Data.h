#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// Root of all data classes.
class Data
{
public:
    virtual ~Data() = default;
};

// One complete tagged container (header and sections) as a flat byte block.
class SerializedData
{
public:
    SerializedData() = default;
    explicit SerializedData (const juce::MemoryBlock& block)
        : data (block)
    {
    }
    SerializedData (const void* bytes, size_t size)
        : data (bytes, size)
    {
    }
    virtual ~SerializedData() = default;

    juce::MemoryBlock& getData() { return data; }
    const juce::MemoryBlock& getData() const { return data; }

private:
    juce::MemoryBlock data;
};

// A data class that travels whole: into undo steps, onto the clipboard, into snapshots.
class SerializableData
{
public:
    virtual ~SerializableData() = default;
    virtual SerializedData serialize() const = 0;
    virtual bool deserialize (const SerializedData& serialized) = 0;
};
} // namespace data
