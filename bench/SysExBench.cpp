// SysEx files and the recovery copy. Goals: the whole library exported as .syx in 20 ms
// or less; a .syx of 500 program dumps read, checked and turned into programs in 50 ms or
// less; the message thread's part of keeping unsaved changes (the copy handed to the
// recovery writer) in 1 ms or less.
#include "commands/RecoveryWriter.h"
#include "commands/SysExExchange.h"
#include "file/SysExMessageFile.h"
#include "support/BenchLibrary.h"

#include <benchmark/benchmark.h>

namespace
{
using v58314_application::SysExExchange;
using v58314_file::SysExMessageFile;

void exportWholeLibraryToSyx (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::TemporaryFile target (".syx");
    for (auto _ : state)
    {
        const int result = SysExExchange::exportFile (target.getFile(), library, {}, false);
        if (result != 0)
            std::abort();
    }
}
BENCHMARK (exportWholeLibraryToSyx)->Unit (benchmark::kMillisecond);

void import500ProgramSyx (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::TemporaryFile source (".syx");
    std::vector<int> all;
    for (int n = 0; n < 500; ++n)
        all.push_back (n);
    SysExMessageFile::write (source.getFile(), SysExExchange::programMessages (library, all), false);
    for (auto _ : state)
    {
        SysExExchange::Import import;
        if (SysExExchange::read (source.getFile(), import) != 0 || import.programs.size() != 500)
            std::abort();
        auto imported = import.makeLibrary();
        benchmark::DoNotOptimize (imported);
    }
}
BENCHMARK (import500ProgramSyx)->Unit (benchmark::kMillisecond);

void import500ProgramMidiFile (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::TemporaryFile source (".mid");
    SysExMessageFile::write (source.getFile(), SysExExchange::libraryMessages (library), true);
    for (auto _ : state)
    {
        SysExExchange::Import import;
        if (SysExExchange::read (source.getFile(), import) != 0 || !import.isWholeMemory())
            std::abort();
    }
}
BENCHMARK (import500ProgramMidiFile)->Unit (benchmark::kMillisecond);

// What an edit costs the message thread while unsaved changes are kept: the copy the
// writer takes. Serializing and writing happen on its worker.
void recoverySubmitOnTheMessageThread (benchmark::State& state)
{
    auto library = makeFullLibrary();
    juce::TemporaryFile home;
    home.getFile().createDirectory();
    setenv ("XDG_DATA_HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
    {
        v58314_application::RecoveryWriter writer;
        for (auto _ : state)
            writer.submit (library, juce::File());
        writer.discard();
    }
    home.getFile().deleteRecursively();
    unsetenv ("XDG_DATA_HOME");
}
BENCHMARK (recoverySubmitOnTheMessageThread)->Unit (benchmark::kMicrosecond);
} // namespace
