#pragma once

// Shared by the fuzz targets: the framework set up once per process, a scratch
// folder, and the "member bundle" form of an archive.

#include "file/MemoryBasedZipBuilder.h"

#include <cstddef>
#include <cstdint>
#include <juce_events/juce_events.h>

namespace brsn_fuzz
{
// The message manager and a private HOME (preferences, preset folder), made once.
void initialiseOnce();

// Called by every target at the start of an input: initialiseOnce(), then the names the
// last input left in the framework's string pool are let go. Every element and attribute
// name a parser meets is pooled, and the framework sweeps the pool only every 30 seconds:
// with thousands of made-up names a second, inserting into the pool took a fifth of the run.
void beginInput();

// Deletes what is deleted at shutdown and ends the framework (replay runs only).
void shutDown();

// A folder of this process for files a target must write before a reader opens them.
juce::File getScratchFolder();

// Writes bytes over `file` in place: no temporary file, rename or sync as the
// framework's replaceWithData does, which cost more than the readers themselves.
// False when the file could not be written.
bool writeFile (const juce::File& file, const void* data, size_t size);

// Archive inputs come in two forms. Input starting with "PK" is taken as the archive
// itself. Anything else is a member bundle: members separated by memberSeparator,
// each "NAME\n" followed by the member's bytes. The bundle is stored uncompressed in a
// fresh archive with correct checksums, so mutations reach the XML, JSON and binary
// members instead of failing at the checksum.
constexpr const char* memberSeparator = "\n--member--\n";
juce::MemoryBlock archiveFromInput (const uint8_t* data, size_t size);

// The member bundle of an archive (used by the seed writer).
juce::MemoryBlock bundleFromArchive (const juce::MemoryBlock& archive);
} // namespace brsn_fuzz

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
