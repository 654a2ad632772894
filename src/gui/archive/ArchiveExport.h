#pragma once

#include "archive/SoundArchive.h"

namespace v58314_ui
{
// Writes sounds of the archive out: as a library (the first 500 in slots 1..500), as one
// program file each into a folder, or as one SysEx file of program dumps. The choosers'
// flows ask for the target; the `...To` forms write below them and return a file write
// result code (0: written).
class ArchiveExport
{
public:
    enum class Kind
    {
        library,
        programFiles,
        sysEx
    };

    // Asks for the target and writes; an error is shown. True when written.
    static bool run (Kind kind, v58314_archive::SoundArchive& archive, const std::vector<juce::int64>& ids);

    static int libraryTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                          const std::vector<juce::int64>& ids);
    // "001 Name.brsnprog", numbered in the order given; `written` gets the files.
    static int programFilesTo (const juce::File& folder, v58314_archive::SoundArchive& archive,
                               const std::vector<juce::int64>& ids, juce::Array<juce::File>& written);
    // A name ending in ".mid" makes a standard MIDI file.
    static int sysExTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                        const std::vector<juce::int64>& ids);
};
} // namespace v58314_ui
