// Sounds like this one, at 50,000 distinct sounds: reading every sound's parameters from
// the archive the first time ("cold": a new connection, the file in the system's cache),
// and then the nearest 20 (and 500) to one sound after another, each timed alone and
// reported as median, 95th percentile and maximum. "with rows" also checks the archive for
// changes first and reads the 20 sounds' rows for showing, as the window and the command
// line do. The goal is 20 ms.
//
// The archive is generated once into the temporary folder (brsn-similar-bench-1) and kept
// for later runs: 100 sources of 500 sounds, in families of variants of one another (a few
// parameters apart), as banks of edited sounds are.
#include "archive/SimilarSounds.h"
#include "archive/SoundArchive.h"
#include "data/ProgramData.h"

#include <algorithm>
#include <benchmark/benchmark.h>

using namespace v58314_archive;
using v58314_data::ProgramData;

namespace
{
constexpr int distinctSounds = 50000;

juce::File archiveFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile ("brsn-similar-bench-1")
        .getChildFile ("archive.sqlite");
}

ProgramData makeSound (int index, juce::Random& random, std::vector<juce::MemoryBlock>& families)
{
    juce::MemoryBlock bytes;
    if (index % 8 != 0 && !families.empty())
    {
        // A variant of a family's sound.
        bytes = families[(size_t) random.nextInt ((int) families.size())];
        for (int n = 1 + random.nextInt (6); n > 0; --n)
            bytes[(size_t) (SimilarSounds::firstByte + random.nextInt (SimilarSounds::byteCount))] =
                (char) random.nextInt (256);
    }
    else
    {
        bytes = juce::MemoryBlock (ProgramData().getBytes(), (size_t) ProgramData::size);
        for (int i = 0; i < SimilarSounds::byteCount; ++i)
            bytes[(size_t) (SimilarSounds::firstByte + i)] = (char) random.nextInt (256);
        bytes[21] = (char) random.nextInt (5);
        bytes[22] = (char) random.nextInt (3);
        bytes[28] = (char) random.nextInt (3);
        bytes[38] = (char) random.nextInt (3);
        bytes[122] = (char) random.nextInt (20);
        families.push_back (bytes);
    }
    // Distinct whatever the parameters drew.
    bytes[600] = (char) (index & 0xff);
    bytes[601] = (char) ((index >> 8) & 0xff);
    bytes[602] = (char) ((index >> 16) & 0xff);
    ProgramData p;
    p.setBytes (bytes);
    p.setName ("Sound " + juce::String (index));
    return p;
}

bool openArchive (benchmark::State& state, SoundArchive& archive)
{
    const auto file = archiveFile();
    const bool existed = file.existsAsFile();
    file.getParentDirectory().createDirectory();
    if (auto r = archive.open (file); r.failed())
    {
        state.SkipWithError (r.getErrorMessage().toRawUTF8());
        return false;
    }
    if (existed)
        return true;
    juce::Random random (0xb4a5);
    std::vector<juce::MemoryBlock> families;
    for (int source = 0; source < distinctSounds / 500; ++source)
    {
        std::vector<SoundArchive::SlotProgram> programs;
        for (int slot = 0; slot < 500; ++slot)
            programs.push_back ({ slot, makeSound (source * 500 + slot, random, families) });
        const auto path = "/bench/bank" + juce::String (source) + ".brsnlib";
        SoundArchive::AddResult result;
        if (auto r = archive.add ({ "library", path, path, 0, 0 }, programs, result); r.failed())
        {
            archive.close();
            file.deleteFile();
            state.SkipWithError (r.getErrorMessage().toRawUTF8());
            return false;
        }
    }
    return true;
}

double millisecondsSince (juce::int64 start)
{
    return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start) * 1000.0;
}

void report (benchmark::State& state, std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["queries"] = (double) times.size();
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min (times.size() - 1, times.size() * 95 / 100)];
    state.counters["max_ms"] = times.back();
    state.counters["goal_ms"] = 20;
}

void coldLoad (benchmark::State& state)
{
    {
        SoundArchive archive;
        if (!openArchive (state, archive))
            return;
    }
    size_t sounds = 0;
    for (auto _ : state)
    {
        SoundArchive archive;
        archive.open (archiveFile());
        SimilarSounds similar (archive);
        if (auto r = similar.update(); r.failed())
            state.SkipWithError (r.getErrorMessage().toRawUTF8());
        sounds = similar.size();
    }
    state.counters["sounds"] = (double) sounds;
}

void nearest (benchmark::State& state, int limit, bool withRows)
{
    SoundArchive archive;
    if (!openArchive (state, archive))
        return;
    SimilarSounds similar (archive);
    if (auto r = similar.update(); r.failed())
    {
        state.SkipWithError (r.getErrorMessage().toRawUTF8());
        return;
    }
    std::vector<double> times;
    juce::Random random (7);
    size_t found = 0;
    for (auto _ : state)
        for (int q = 0; q < 200; ++q)
        {
            const juce::int64 id = 1 + random.nextInt (distinctSounds);
            const auto start = juce::Time::getHighResolutionTicks();
            std::vector<SimilarSounds::Match> matches;
            if (withRows)
                similar.update();
            similar.findNearest (id, { limit, false }, matches);
            if (withRows)
                for (const auto& m : matches)
                {
                    SoundArchive::Sound sound;
                    archive.getSound (m.id, sound);
                }
            times.push_back (millisecondsSince (start));
            found += matches.size();
        }
    report (state, times);
    state.counters["sounds"] = (double) similar.size();
    state.counters["found"] = (double) found / (double) std::max<size_t> (1, times.size());
}

void nearest20 (benchmark::State& state) { nearest (state, 20, false); }
void nearest500 (benchmark::State& state) { nearest (state, 500, false); }
void nearest20WithRows (benchmark::State& state) { nearest (state, 20, true); }
} // namespace

BENCHMARK (coldLoad)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (nearest20)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (nearest500)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (nearest20WithRows)->Unit (benchmark::kMillisecond)->Iterations (1);
