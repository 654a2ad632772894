#pragma once

#include "data/LibraryData.h"
#include "file/SysExMessageFile.h"

#include <array>
#include <vector>

namespace v58314_application
{
// SysEx files in both directions, shared by the window and the command line. An export
// holds the very dump messages the send transfers write; an import checks every message
// with the SysEx catalogue and keeps only complete dumps, so a damaged message is
// counted and reported, never half applied.
class SysExExchange
{
public:
    struct Problem
    {
        enum Kind
        {
            foreign,     // another maker's or another model's message
            truncated,   // begun and never ended
            damaged,     // ours, but not the length its kind has
            unsupported, // ours and whole, but nothing a library holds (a request, an answer)
            kindCount
        };
        Kind kind;
        size_t offset;
    };

    struct Import
    {
        bool midiFile = false;
        // In file order; the number each dump carried, -1 for a dump of the edit buffer.
        std::vector<int> programNumbers;
        std::vector<v58314_data::ProgramData> programs;
        std::array<bool, v58314_data::LibraryData::tuneCount> hasScale{}, hasOctave{};
        std::array<v58314_data::TuneScaleData, v58314_data::LibraryData::tuneCount> scales;
        std::array<v58314_data::TuneOctData, v58314_data::LibraryData::tuneCount> octaves;
        bool hasFavorites = false;
        v58314_data::FavoriteData favorites;
        std::vector<Problem> problems;
        size_t ignoredBytes = 0;

        int count (Problem::Kind kind) const;
        int tuningCount() const;
        bool isEmpty() const { return programs.empty() && tuningCount() == 0 && !hasFavorites; }
        // A dump of the whole memory: every program slot came with its number.
        bool isWholeMemory() const;
        // An initialized library with everything the file held in its slots.
        v58314_data::LibraryData makeLibrary() const;
    };

    // A send's messages for a global channel: the program dumps of the slots (sorted,
    // each once), then for the whole library the user scales and user octaves. The
    // favorites travel inside the synthesizer's global settings, which a library does not
    // hold, so no file carries them.
    static std::vector<juce::MemoryBlock> programMessages (v58314_data::LibraryData& library, std::vector<int> slots,
                                                           int channel = 0);
    static std::vector<juce::MemoryBlock> libraryMessages (v58314_data::LibraryData& library, int channel = 0);

    // Empty slots: the whole library. A file write result code.
    static int exportFile (const juce::File& file, v58314_data::LibraryData& library, const std::vector<int>& slots,
                           bool midiFile);
    // One "NNN Name.syx" (or .mid) per program into the folder; the files written are added.
    static int exportProgramFiles (const juce::File& folder, v58314_data::LibraryData& library,
                                   const std::vector<int>& slots, bool midiFile, juce::Array<juce::File>& written);

    static Import analyze (const v58314_file::SysExMessageFile::Contents& contents);
    // A file read result code: 0, or readNoSysExDumps when nothing in it can be imported.
    static int read (const juce::File& file, Import& import);

    // The programs from firstSlot on in file order (those past the last slot are left out)
    // and the tunings into their slots of the data center's library, as one undo step.
    // Returns how many programs went in.
    static int placeIntoLibrary (const Import& import, int firstSlot);

    // One line per kind of problem: "2 foreign messages (at bytes 0, 1181)", translated.
    static juce::StringArray describeProblems (const Import& import);
};
} // namespace v58314_application
