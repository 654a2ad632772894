// A whole library receive from the instant simulated brisane, once with the plain
// worker-and-wait and once behind the communication dialog on screen (run on a
// display: xvfb-run). The dialog must cost no more than a tenth on top.
#include "data/LibraryData.h"
#include "gui/look/FontLibrary.h"
#include "gui/transfer/MidiCommunicationDialog.h"
#include "gui/transfer/MidiCommunicationDialogRunner.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExCatalogue.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <benchmark/benchmark.h>

using namespace v58314_midi;

namespace
{
// Without an application object an X error is printed instead of ending the process
// (set before main initialises JUCE).
const bool noApplicationObject = []
{
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    return true;
}();

void receiveLibrary (benchmark::State& state, bool withDialog)
{
    ui::FontLibrary::getInstance()->registerFontStyles();
    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend);
    midi::MidiDeviceManager::backendOverride = &backend;
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->setModelId (ModelIdentity::brisane);
    devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
    auto* manager = MidiCommunicationManager::getInstance();

    // How often the dialog put progress on screen, read as it goes away.
    struct UpdateCounter : juce::ComponentListener
    {
        int total = 0;
        void componentBeingDeleted (juce::Component& c) override
        {
            total += static_cast<midi::MidiCommunicationDialog&> (c).getScreenUpdateCount();
        }
    } counter;
    midi::MidiCommunicationDialogRunner dialogRunner;
    dialogRunner.onShowing = [&counter] (midi::MidiCommunicationDialog& dialog, juce::DocumentWindow&)
    { dialog.addComponentListener (&counter); };
    if (withDialog)
        manager->setRunner (&dialogRunner);

    int failures = 0;
    for (auto _ : state)
    {
        v58314_data::LibraryData received;
        failures += manager->receiveLibrary (received) == 0 ? 0 : 1;
    }
    state.counters["failures"] = failures;
    if (withDialog)
        state.counters["screen_updates_per_receive"] = (double) counter.total / (double) state.iterations();
    manager->setRunner (nullptr);
    delete manager;
    delete devices;
    midi::MidiDeviceManager::backendOverride = nullptr;
}

void receiveLibraryHeadless (benchmark::State& state) { receiveLibrary (state, false); }
void receiveLibraryBehindDialog (benchmark::State& state) { receiveLibrary (state, true); }
} // namespace

BENCHMARK (receiveLibraryHeadless)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (receiveLibraryBehindDialog)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
