// Writing and reading a whole library file (500 programs with texts, favorites,
// twelve tunings) in memory; bench/zipfile_compare.py times python3's zipfile on
// the same members for comparison.
#include "file/LibraryFile.h"
#include "support/BenchLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
void writeLibraryArchive (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::MemoryBlock archive;
    for (auto _ : state)
    {
        LibraryFileWriter (library).buildArchive (archive);
        benchmark::DoNotOptimize (archive.getData());
    }
    state.counters["bytes"] = (double) archive.getSize();
}

void readLibraryArchive (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::MemoryBlock archive;
    LibraryFileWriter (library).buildArchive (archive);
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
