// Opening and saving a library from the window: the file read or written, the data
// installed in the data center and the views told once. Goal: 30 ms or less each.
#include "base/Broadcasters.h"
#include "commands/FileAccessProcessor.h"
#include "data/DataCenter.h"
#include "file/LibraryFile.h"
#include "support/BenchLibrary.h"

#include <benchmark/benchmark.h>

namespace
{
// Stands in for the views: counts the refreshes it is told about.
struct CountingView : public data::DataChangeObserver
{
    int refreshes = 0;
    void dataChanged() override { ++refreshes; }
};

struct Files
{
    juce::TemporaryFile source{ ".brsnlib" }, target{ ".brsnlib" };
    Files()
    {
        auto library = makeFullLibrary();
        v58314_file::LibraryFileWriter (library).write (source.getFile());
    }
};

// Delivers the pending refresh now, as the message loop would next.
void notifyViews (CountingView& view, int expected)
{
    data::DataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
    if (view.refreshes != expected)
        std::abort();
}

void openLibrary (benchmark::State& state)
{
    Files files;
    CountingView view;
    data::DataChangeBroadcaster::getInstance()->addListener (&view);
    for (auto _ : state)
    {
        const int result = v58314_application::FileAccessProcessor().openLibrary (files.source.getFile());
        benchmark::DoNotOptimize (result);
        notifyViews (view, view.refreshes + 1);
    }
    data::DataChangeBroadcaster::getInstance()->removeListener (&view);
}

void saveLibrary (benchmark::State& state)
{
    Files files;
    v58314_data::DataCenter::getInstance()->getLibraryData() = makeFullLibrary();
    for (auto _ : state)
    {
        const int result = v58314_application::FileAccessProcessor().saveLibrary (files.target.getFile());
        benchmark::DoNotOptimize (result);
    }
    state.counters["bytes"] = (double) files.target.getFile().getSize();
}
} // namespace

BENCHMARK (openLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (saveLibrary)->Unit (benchmark::kMillisecond);
