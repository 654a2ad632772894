#include "midi/simulator/SimulatedDeviceSetup.h"

#include "midi/JuceMidiPortBackend.h"
#include "midi/MidiDeviceManager.h"

#include <chrono>
#include <vector>

namespace v58314_midi
{
SimulatedDeviceSetup::SimulatedDeviceSetup()
    : realPorts (std::make_unique<JuceMidiPortBackend>())
    , backend (std::make_unique<VirtualMidiPortBackend> (realPorts.get()))
    , synth (std::make_unique<SimulatedBrisane> (*backend))
{
}

SimulatedDeviceSetup::~SimulatedDeviceSetup()
{
    {
        std::lock_guard<std::mutex> l (timerLock);
        timerStopping = true;
    }
    timerSignal.notify_all();
    if (plugTimer.joinable())
        plugTimer.join();
    if (midi::MidiDeviceManager::backendOverride == backend.get())
        midi::MidiDeviceManager::backendOverride = nullptr;
    synth.reset();
    backend.reset();
    realPorts.reset();
}

std::unique_ptr<SimulatedDeviceSetup> SimulatedDeviceSetup::attach (const juce::StringArray& arguments,
                                                                    const LibraryReader& readLibrary, Problem& problem)
{
    std::unique_ptr<SimulatedDeviceSetup> setup;
    juce::String seed;
    double attachAfter = -1.0, detachAfter = -1.0;
    juce::String wrongSeconds;
    auto seconds = [&wrongSeconds] (const juce::String& a)
    {
        const auto text = a.fromFirstOccurrenceOf ("=", false, false).trim();
        const double value = text.getDoubleValue();
        if (text.isEmpty() || !text.containsOnly ("0123456789.") || value > 86400.0)
        {
            wrongSeconds = a;
            return -1.0;
        }
        return value;
    };
    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a.startsWith ("--simulated-device-after="))
            attachAfter = seconds (a);
        else if (a.startsWith ("--simulated-device-detach-after="))
            detachAfter = seconds (a);
        else if (a == "--simulated-device" || a.startsWith ("--simulated-device="))
        {
            if (a.startsWith ("--simulated-device="))
                seed = a.fromFirstOccurrenceOf ("=", false, false);
        }
        else
            continue;
        if (setup == nullptr)
            setup.reset (new SimulatedDeviceSetup());
    }
    if (setup == nullptr)
        return nullptr;
    if (wrongSeconds.isNotEmpty())
        problem.text = "not a number of seconds: " + wrongSeconds;

    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a.startsWith ("--simulated-fault="))
        {
            const auto fault = a.fromFirstOccurrenceOf ("=", false, false);
            // A fault of the port rather than of the synthesizer.
            if (fault.startsWith ("send-fails-above:") &&
                fault.fromFirstOccurrenceOf (":", false, false).getIntValue() > 0)
                setup->backend->refuseMessagesLongerThan (
                    (size_t) fault.fromFirstOccurrenceOf (":", false, false).getIntValue());
            else if (!setup->synth->applyFault (fault))
                problem.text = "unknown simulated fault: " + fault;
        }
    }
    midi::MidiDeviceManager::backendOverride = setup->backend.get();
    setup->attachAfter = attachAfter;
    setup->detachAfter = detachAfter;
    if (attachAfter >= 0.0)
        setup->synth->setAttached (false);
    setup->startPlugTimer();

    if (seed.isNotEmpty() && readLibrary)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (seed);
        v58314_data::LibraryData library;
        if (const int r = readLibrary (file, library); r != 0)
        {
            problem.text = "cannot read " + file.getFullPathName() + " for the simulated device";
            problem.readResult = r;
        }
        else
            setup->synth->seed (library);
    }
    return setup;
}
void SimulatedDeviceSetup::startPlugTimer()
{
    if (attachAfter >= 0.0 || detachAfter >= 0.0)
        plugTimer = std::thread ([this] { plugTimerLoop(); });
}

void SimulatedDeviceSetup::plugTimerLoop()
{
    juce::Thread::setCurrentThreadName ("Simulated plug timer");
    const auto start = std::chrono::steady_clock::now();
    auto at = [start] (double seconds) { return start + std::chrono::milliseconds ((long long) (seconds * 1000.0)); };
    // Attaching first when both fall together, so a detach always has something to pull.
    std::vector<std::pair<double, bool>> steps;
    if (attachAfter >= 0.0)
        steps.emplace_back (attachAfter, true);
    if (detachAfter >= 0.0)
        steps.emplace_back (juce::jmax (detachAfter, attachAfter), false);
    for (auto& [seconds, attach] : steps)
    {
        std::unique_lock<std::mutex> l (timerLock);
        if (timerSignal.wait_until (l, at (seconds), [this] { return timerStopping; }))
            return;
        l.unlock();
        synth->setAttached (attach);
    }
}
} // namespace v58314_midi
