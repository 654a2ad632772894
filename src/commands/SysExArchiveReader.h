#pragma once

#include "archive/ArchiveImporter.h"

namespace v58314_application
{
// Lets the archive read SysEx files (.syx and standard MIDI files) through the same checks
// as an import; the archive cannot see those checks, which live in this layer.
struct SysExArchiveReader
{
    static void registerWith (v58314_archive::ArchiveImporter& importer);
    // The reader itself: the dumps of the file as programs with their slots.
    static int read (const juce::File& file, const juce::MemoryBlock& bytes,
                     std::vector<v58314_archive::SoundArchive::SlotProgram>& programs, juce::String& reason);
};
} // namespace v58314_application
