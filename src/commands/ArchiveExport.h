#pragma once

#include "archive/SoundArchive.h"

namespace v58314_application
{
// Writes sounds of the archive out, in the order given: as a library (the first 500 in
// slots 1..500), as one program file each into a folder, or as one SysEx file of program
// dumps. Each returns a file write result code (0: written). The window's export and the
// command line's share them.
struct ArchiveExport
{
    enum class Kind
    {
        library,
        programFiles,
        sysEx
    };

    // `programs` (when given) gets how many went in.
    static int libraryTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                          const std::vector<juce::int64>& ids, int* programs = nullptr);
    // "001 Name.brsnprog", numbered in the order given; `written` gets the files.
    static int programFilesTo (const juce::File& folder, v58314_archive::SoundArchive& archive,
                               const std::vector<juce::int64>& ids, juce::Array<juce::File>& written);
    // A name ending in ".mid" makes a standard MIDI file.
    static int sysExTo (const juce::File& file, v58314_archive::SoundArchive& archive,
                        const std::vector<juce::int64>& ids);
};
} // namespace v58314_application
