// Writing and reading a whole library file (500 programs with texts, favorites,
// twelve tunings) in memory. The floor for writing is raw zlib deflate of the same
// member bytes (rawDeflateOfLibraryMembers); bench/zipfile_compare.py times whole
// processes against python3's zipfile.
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipUncompressor.h"
#include "support/BenchLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <zlib.h>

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

// Only the compression of a saved library's members, into storage allocated once, with
// the writer's own stream choice: one raw-deflate stream at level 5 for members up to
// 4 KB (4 KB window) and one for larger members (32 KB window), each reset between members.
void rawDeflateOfLibraryMembers (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::MemoryBlock archive;
    LibraryFileWriter (library).buildArchive (archive);
    MemoryBasedZipUncompressor zip;
    zip.openFromMemory (archive);
    if (zip.extractAll().isNotEmpty())
    {
        state.SkipWithError ("cannot read the archive back");
        return;
    }
    size_t bound = 0;
    for (auto& [name, data] : zip.getExtracted())
        bound += compressBound ((uLong) data.getSize());
    std::vector<Bytef> out (bound);

    z_stream small{}, large{};
    deflateInit2 (&small, 5, Z_DEFLATED, -12, 4, Z_DEFAULT_STRATEGY);
    deflateInit2 (&large, 5, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    for (auto _ : state)
    {
        size_t total = 0;
        for (auto& [name, data] : zip.getExtracted())
        {
            auto& stream = data.getSize() <= 4096 ? small : large;
            deflateReset (&stream);
            stream.next_in = static_cast<Bytef*> (const_cast<void*> (data.getData()));
            stream.avail_in = (uInt) data.getSize();
            stream.next_out = out.data() + total;
            stream.avail_out = (uInt) (out.size() - total);
            deflate (&stream, Z_FINISH);
            total += stream.total_out;
        }
        benchmark::DoNotOptimize (total);
    }
    deflateEnd (&small);
    deflateEnd (&large);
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
BENCHMARK (rawDeflateOfLibraryMembers)->Unit (benchmark::kMillisecond);
BENCHMARK (readLibraryArchive)->Unit (benchmark::kMillisecond);
