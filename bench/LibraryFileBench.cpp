// Writing and reading a whole library file (500 programs with texts, favorites,
// twelve tunings) in memory; bench/zipfile_compare.py times python3's zipfile on
// the same members for comparison.
#include "data/LibraryData.h"
#include "file/LibraryFile.h"
#include "file/ZipLibraryFile.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
LibraryData makeFullLibrary()
{
    LibraryData library;
    for (int i = 0; i < LibraryData::programCount; ++i)
    {
        auto& p = library.getProgram (i);
        p.setName ("Program " + juce::String (i));
        p.setInformation ({ "Programmer " + juce::String (i), "A comment that describes sound " + juce::String (i) });
    }
    return library;
}

ZipLibraryFileWriter writerFor (LibraryData& library)
{
    ZipLibraryFileWriter writer;
    writer.addFavorites (library.getFavorites());
    for (int i = 0; i < LibraryData::programCount; ++i)
        writer.addProgram (library.getProgram (i));
    for (int i = 0; i < LibraryData::tuneCount; ++i)
        writer.addTuneScale (library.getTuneScale (i));
    for (int i = 0; i < LibraryData::tuneCount; ++i)
        writer.addTuneOct (library.getTuneOct (i));
    return writer;
}

void writeLibraryArchive (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::MemoryBlock archive;
    for (auto _ : state)
    {
        auto writer = writerFor (library);
        writer.buildArchive (archive);
        benchmark::DoNotOptimize (archive.getData());
    }
    state.counters["bytes"] = (double) archive.getSize();
}

void readLibraryArchive (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::MemoryBlock archive;
    writerFor (library).buildArchive (archive);
    for (auto _ : state)
    {
        LibraryData target;
        const int result = LibraryFileReader (target).readFromMemory (archive);
        benchmark::DoNotOptimize (result);
    }
}
} // namespace

BENCHMARK (writeLibraryArchive)->Unit (benchmark::kMillisecond);
BENCHMARK (readLibraryArchive)->Unit (benchmark::kMillisecond);
