#include "midi/simulator/SimulatedDeviceSetup.h"

#include "midi/JuceMidiPortBackend.h"
#include "midi/MidiDeviceManager.h"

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
    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a == "--simulated-device" || a.startsWith ("--simulated-device="))
            setup.reset (new SimulatedDeviceSetup());
        if (a.startsWith ("--simulated-device="))
            seed = a.fromFirstOccurrenceOf ("=", false, false);
    }
    if (setup == nullptr)
        return nullptr;

    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a.startsWith ("--simulated-fault="))
        {
            const auto fault = a.fromFirstOccurrenceOf ("=", false, false);
            if (!setup->synth->applyFault (fault))
                problem.text = "unknown simulated fault: " + fault;
        }
    }
    midi::MidiDeviceManager::backendOverride = setup->backend.get();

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
} // namespace v58314_midi
