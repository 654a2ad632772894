// The program list's tools over a full library: find-as-you-type and select-duplicates
// should each take at most 2 ms, a sort with its undo step at most 20 ms.
#include "action/ProgramListEdits.h"
#include "base/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/ProgramFinder.h"
#include "data/ProgramSorter.h"
#include "data/SoundIdentity.h"

#include <benchmark/benchmark.h>

namespace
{
// 500 programs with names and microtunings of their own, a quarter of them copies.
v58314_data::LibraryData& namedLibrary()
{
    auto& library = v58314_data::DataCenter::getInstance()->getLibraryData();
    // The library belongs to the shared data center, so each call refills it; otherwise the order
    // left by a sort would carry into the next measurement.
    library.initialize();
    const char* words[] = { "Warm", "Pad", "Bass", "Lead", "Pluck", "Keys", "Drone", "Arp" };
    for (int i = 0; i < v58314_data::LibraryData::programCount; ++i)
    {
        auto& program = library.getProgram (i);
        program.setScaleSet ((juce::uint8) (i % 20));
        // The second word changes every eight programs, so 8 gives "Warm Pad 8"; the number keeps
        // names apart when the word pairs repeat after 64.
        program.setName (juce::String (words[i % 8]) + " " + words[(i / 8) % 8] + " " + juce::String (i));
        // Programs 3, 7, 11 and so on take the bytes of the one before, which is never a copy
        // itself.
        if (i % 4 == 3)
            program.setBytes (library.getProgram (i - 1).getBytes());
    }
    return library;
}

void findAsYouType (benchmark::State& state)
{
    auto& library = namedLibrary();
    const juce::String queries[] = { "w", "wa", "war", "warm", "warm p", "warm pa", "warm pad" };
    size_t q = 0;
    // The 7 must match the length of queries; the eighth search starts again at "w".
    for (auto _ : state)
        benchmark::DoNotOptimize (v58314_data::ProgramFinder::find (library, queries[q++ % 7]));
}
BENCHMARK (findAsYouType)->Unit (benchmark::kMillisecond);

void selectDuplicates (benchmark::State& state)
{
    auto& library = namedLibrary();
    for (auto _ : state)
        benchmark::DoNotOptimize (v58314_data::SoundIdentity::laterDuplicates (library));
}
BENCHMARK (selectDuplicates)->Unit (benchmark::kMillisecond);

void sortByNameWithItsUndoStep (benchmark::State& state)
{
    auto& library = namedLibrary();
    auto& undo = *application::ApplicationUndoManager::getInstance();
    bool descending = false;
    for (auto _ : state)
    {
        const auto order =
            v58314_data::ProgramSorter::order (library, v58314_data::ProgramSorter::Key::name, descending);
        v58314_action::ProgramListEdits (library).reorder (order, "SortPrograms");
        // Turning the direction round gives the next sort rows to move; otherwise it would start
        // from a sorted list.
        descending = !descending;
        // Clearing is left out of the time and keeps undo steps from piling up over the
        // iterations.
        state.PauseTiming();
        undo.clearUndoHistory();
        state.ResumeTiming();
    }
}
BENCHMARK (sortByNameWithItsUndoStep)->Unit (benchmark::kMillisecond);
} // namespace
