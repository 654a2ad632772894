#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_data
{
class LibraryData;
class ProgramData;

// Finds programs by what the program list shows of them: the name and the texts of the
// voice mode, wave, multi and microtuning columns.
class ProgramFinder
{
public:
    // The slots (0-based, in slot order) where every word of the query appears in one of
    // those texts, in any case. A query of nothing but blanks matches nothing.
    static std::vector<int> find (const LibraryData& library, const juce::String& query);
    static bool matches (const ProgramData& program, const juce::StringArray& words);

    // The match after (forward) or before `from`, wrapping around the ends; -1 without matches.
    // `from` need not be a match itself (-1: before the first slot).
    static int next (const std::vector<int>& matches, int from, bool forward);

    // The texts the list shows for a program, name first.
    static juce::StringArray listTexts (const ProgramData& program);
};
} // namespace v58314_data
