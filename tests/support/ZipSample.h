/*
 * Makes zip archives in memory for tests, along with the member bytes to put in them.
 */
#pragma once

#include "file/MemoryBasedZipBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace brsn_test
{
// An archive built from members exactly as given, in their order.
inline juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& members)
{
    MemoryBasedZipBuilder builder;
    for (auto& [name, data] : members)
        builder.addEntry (name, data.getData(), data.getSize());
    juce::MemoryBlock zip;
    juce::MemoryOutputStream out (zip, false);
    EXPECT_TRUE (builder.writeToStream (out));
    // The stream keeps spare room at the block's end; flush trims it, so the returned block ends
    // with the archive's last byte.
    out.flush();
    return zip;
}

inline juce::MemoryBlock bytesOf (const std::string& s) { return juce::MemoryBlock (s.data(), s.size()); }
} // namespace brsn_test
