#include "WatchCommand.h"

#include "StopSignals.h"

#include "midi/MidiCommunicationResult.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExCatalogue.h"

#include <atomic>
#include <iostream>
#include <juce_events/juce_events.h>
#include <thread>

namespace brisane_cli
{
namespace
{
const char* stateName (midi::Connection c)
{
    switch (c)
    {
        case midi::Connection::searching:
            return "searching";
        case midi::Connection::connected:
            return "connected";
        case midi::Connection::portsFailed:
            return "ports-failed";
        case midi::Connection::notConnected:
        default:
            return "not-connected";
    }
}

juce::var nameList (const juce::StringArray& names)
{
    juce::Array<juce::var> list;
    for (auto& n : names)
        list.add (n);
    return list;
}

// Prints what the device manager tells, one line per event.
class Watch : public midi::MidiDeviceManagerListener
{
public:
    Watch (midi::MidiDeviceManager& m, const CliOutput& o)
        : manager (m)
        , output (o)
        , inputs (m.getBackend().getInputNames())
        , outputs (m.getBackend().getOutputNames())
    {
        juce::String text;
        text << "MIDI inputs: " << (inputs.isEmpty() ? "none" : inputs.joinIntoString (", ")) << "\n";
        text << "MIDI outputs: " << (outputs.isEmpty() ? "none" : outputs.joinIntoString (", ")) << "\n";
        print (CliOutput::object (
                   { { "event", "ports" }, { "inputs", nameList (inputs) }, { "outputs", nameList (outputs) } }),
               text);
        connectionChanged();
    }

    void scanFinished() override {}

    void portListChanged() override
    {
        const auto newInputs = manager.getBackend().getInputNames();
        const auto newOutputs = manager.getBackend().getOutputNames();
        report (inputs, newInputs, "input");
        report (outputs, newOutputs, "output");
        inputs = newInputs;
        outputs = newOutputs;
    }

    void connectionChanged() override
    {
        const auto state = manager.getConnection();
        if (told && state == last)
            return;
        told = true;
        last = state;
        if (state == midi::Connection::connected)
        {
            const auto in = manager.getOpenInputName(), out = manager.getOpenOutputName();
            print (
                CliOutput::object (
                    { { "event", "connection" }, { "state", stateName (state) }, { "input", in }, { "output", out } }),
                "brisane connected: IN \"" + in + "\", OUT \"" + out + "\"\n");
            return;
        }
        const char* texts[] = { "searching for the brisane\n", "", "brisane not connected\n",
                                "the brisane's ports could not be opened\n" };
        print (CliOutput::object ({ { "event", "connection" }, { "state", stateName (state) } }), texts[(int) state]);
    }

private:
    void report (const juce::StringArray& before, const juce::StringArray& after, const char* direction)
    {
        for (auto& name : before)
            if (!after.contains (name))
                print (CliOutput::object ({ { "event", "removed" }, { "port", direction }, { "name", name } }),
                       juce::String ("- ") + direction + " " + name + "\n");
        for (auto& name : after)
            if (!before.contains (name))
                print (CliOutput::object ({ { "event", "added" }, { "port", direction }, { "name", name } }),
                       juce::String ("+ ") + direction + " " + name + "\n");
    }

    void print (const juce::var& value, const juce::String& text) const
    {
        if (output.isJson())
            std::cout << juce::JSON::toString (value, true).toStdString() << "\n";
        else
            std::cout << text.toStdString();
        std::cout << std::flush;
    }

    midi::MidiDeviceManager& manager;
    const CliOutput& output;
    juce::StringArray inputs, outputs;
    midi::Connection last = midi::Connection::searching;
    bool told = false;
};
} // namespace

int runPortsWatch (const CliOutput& output)
{
    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->setModelId (v58314_midi::ModelIdentity::brisane);
    // No MIDI system to watch: no synthesizer can be connected here.
    if (!manager->isWatchingPorts())
        return output.fail (Failure::transfer, midi::resultFailedToOpenDialog,
                            "the MIDI ports cannot be watched here (no ALSA sequencer)");
    StopSignals stopSignals;
    if (!stopSignals.isReady())
        return output.fail (Failure::transfer, midi::resultFailedToOpenDialog, "the watch could not be set up");

    auto* messages = juce::MessageManager::getInstance();
    std::thread stopper (
        [messages, &stopSignals]
        {
            // A signal stops the message loop from this thread.
            stopSignals.wait();
            messages->stopDispatchLoop();
        });

    {
        Watch watch (*manager, output);
        manager->addListener (&watch);
        manager->startScan();
        // Sleeps until a message comes: a port change, a search's end, or the stop.
        messages->runDispatchLoop();
        manager->removeListener (&watch);
    }

    stopper.join();
    return exitOk;
}
} // namespace brisane_cli
