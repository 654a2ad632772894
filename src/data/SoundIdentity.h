#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_data
{
class LibraryData;
class ProgramData;

// What makes two programs the same sound: the record without its name. A program under
// another name or in another slot is the same sound.
class SoundIdentity
{
public:
    // The record's bytes with the name left out.
    static std::string soundBytes (const ProgramData& program);
    // A digest of those bytes (MD5, 32 hex digits), for storing and showing.
    static juce::String digest (const ProgramData& program);

    // The groups of slots (0-based, each in slot order, the groups in the order of their
    // first slot) whose programs are the same sound; only groups of two or more.
    static std::vector<std::vector<int>> duplicateGroups (const LibraryData& library);
    // Every slot whose sound equals an earlier slot's, in slot order.
    static std::vector<int> laterDuplicates (const LibraryData& library);
};
} // namespace v58314_data
