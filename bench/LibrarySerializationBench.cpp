// Serializing and reading back a full library: 500 programs with information texts,
// the favorites and the twelve tunings.
#include "support/BenchLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

using namespace v58314_data;

namespace
{
void serializeLibrary (benchmark::State& state)
{
    const auto library = makeFullLibrary();
    size_t bytes = 0;
    for (auto _ : state)
    {
        auto serialized = library.serialize();
        // The size is read inside the loop because the serialized object ends with its iteration;
        // the counter reports the last one.
        bytes = serialized.getData().getSize();
        benchmark::DoNotOptimize (serialized.getData().getData());
    }
    state.counters["bytes"] = (double) bytes;
}

void deserializeLibrary (benchmark::State& state)
{
    // Serialized once before the loop, so only the reading back is timed.
    const auto serialized = makeFullLibrary().serialize();
    // One target serves all iterations: its construction is not timed, and later passes read into
    // a library already used.
    LibraryData target;
    for (auto _ : state)
    {
        const int result = LibraryDataDeserializer::deserialize (serialized, target);
        benchmark::DoNotOptimize (result);
    }
}
} // namespace

BENCHMARK (serializeLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (deserializeLibrary)->Unit (benchmark::kMillisecond);
