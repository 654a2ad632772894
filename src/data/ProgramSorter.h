#pragma once

#include <vector>

namespace v58314_data
{
class LibraryData;

// Puts programs in order by what the list shows of them. Programs with equal keys keep
// their slot order, ascending or descending.
class ProgramSorter
{
public:
    enum class Key
    {
        name,        // ignoring case and trailing blanks
        voiceMode,   // in the synthesizer's order: ----, ARP, CHORD, UNISON, POLY
        wave,        // oscillator 1's wave, then oscillator 2's: SQR, TRI, SAW
        microtuning, // built-in scales, then user scales 1..6, then user octaves 1..6
    };

    // order[i] = the program that moves to slot i, for all slots. With `slots` (0-based, any
    // order) only those slots' programs are sorted among those slots; without, all are.
    static std::vector<int> order (const LibraryData& library, Key key, bool descending,
                                   const std::vector<int>& slots = {});
};
} // namespace v58314_data
