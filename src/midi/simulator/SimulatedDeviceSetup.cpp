#include "SimulatedDeviceSetup.h"

#include "midi/JuceMidiPortBackend.h"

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
    synth.reset();
    backend.reset();
    realPorts.reset();
}

std::unique_ptr<SimulatedDeviceSetup> SimulatedDeviceSetup::fromArguments (const juce::StringArray& arguments,
                                                                           juce::String& error)
{
    std::unique_ptr<SimulatedDeviceSetup> setup;
    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a == "--simulated-device" || a.startsWith ("--simulated-device="))
            setup.reset (new SimulatedDeviceSetup());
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
                error = "unknown simulated fault: " + fault;
        }
    }
    return setup;
}
juce::String SimulatedDeviceSetup::getSeedLibraryPath (const juce::StringArray& arguments)
{
    for (auto& argument : arguments)
    {
        auto a = argument.unquoted();
        if (a.startsWith ("--simulated-device="))
            return a.fromFirstOccurrenceOf ("=", false, false);
    }
    return {};
}
} // namespace v58314_midi
