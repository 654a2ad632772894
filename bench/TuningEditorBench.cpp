// Dragging a cents box of the tuning editor must stay fluid and must not flood the
// synthesizer. One iteration drags the box of note 60 across its whole range (−50 to
// +49) in 200 mouse moves with the simulated brisane attached and the microtuning page
// in front; every move repaints the whole editor into an image. Reported: the time of
// one editor repaint, and how many current-scale messages the live transmitter sent for
// the burst (the first value, the last, and whatever arrived while one was on its way);
// the last value must be the one the synthesizer ends with.
// Needs a display (xvfb-run).
#include "action/SetTuneEditAction.h"
#include "base/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"
#include "gui/look/FontLibrary.h"
#include "gui/tuning/TuningPaneComponent.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExCatalogue.h"
#include "midi/simulator/SimulatedBrisane.h"

#include <benchmark/benchmark.h>

using namespace v58314_midi;

namespace
{
const bool noApplicationObject = []
{
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    return true;
}();

juce::MouseEvent mouseAt (juce::Component& c, float y, bool dragged)
{
    const juce::Point<float> at (16.0f, y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, { 16.0f, 300.0f }, now, 1, dragged);
}

// The cents of a note in the last current scale the synthesizer received (function 0x44, slot 0x7F).
int lastCurrentScaleCents (const SimulatedBrisane& synth, int note)
{
    const auto requests = synth.getRequests();
    for (auto r = requests.rbegin(); r != requests.rend(); ++r)
        if (r->size() >= 8 + 384 && (*r)[6] == 0x44 && (*r)[7] == 0x7F)
        {
            v58314_data::TuneScaleData scale;
            scale.setBytes (r->data() + 8);
            return scale.getCents (note);
        }
    return -1000;
}

void dragCentsAcrossTheRange (benchmark::State& state, bool dinSpeed)
{
    ui::FontLibrary::getInstance()->registerFontStyles();
    v58314_action::registerTuningEditActions();
    v58314_data::DataCenter::getInstance()->getLibraryData().initialize();

    VirtualMidiPortBackend backend;
    SimulatedBrisane synth (backend);
    SimulatedBrisane::Faults faults;
    faults.dinSpeed = dinSpeed;
    synth.setFaults (faults);
    midi::MidiDeviceManager::backendOverride = &backend;
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->setModelId (ModelIdentity::brisane);
    devices->setManualPortSelection (SimulatedBrisane::inputPortName, SimulatedBrisane::outputPortName);
    devices->openPorts();
    auto* manager = MidiCommunicationManager::getInstance();
    auto& transmitter = manager->getScaleTransmitter();

    double repaintMs = 0.0, worstRepaintMs = 0.0;
    int repaints = 0, sent = 0;
    {
        auto pane = std::make_unique<TuningPaneComponent>();
        auto& editor = pane->getEditor();
        juce::Image frame (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);
        v58314_data::SelectedTuning::liveTuningMuted = false;
        auto& cents = editor.getCentsSlider (0);

        for (auto _ : state)
        {
            state.PauseTiming();
            cents.setValue (-50.0, juce::dontSendNotification);
            const int sentBefore = transmitter.getSentCount();
            state.ResumeTiming();

            cents.mouseDown (mouseAt (cents, 300.0f, false));
            for (int step = 1; step <= 200; ++step)
            {
                cents.mouseDrag (mouseAt (cents, 300.0f - (float) step, true));
                const auto start = juce::Time::getMillisecondCounterHiRes();
                juce::Graphics g (frame);
                editor.paintEntireComponent (g, false);
                const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
                repaintMs += elapsed;
                worstRepaintMs = juce::jmax (worstRepaintMs, elapsed);
                ++repaints;
            }
            cents.mouseUp (mouseAt (cents, 100.0f, true));

            state.PauseTiming();
            for (int i = 0; i < 1000 && transmitter.isThreadRunning(); ++i)
                juce::Thread::sleep (5);
            synth.waitUntilIdle();
            sent += transmitter.getSentCount() - sentBefore;
            if (cents.getValue() != 49.0 || lastCurrentScaleCents (synth, 60) != 49)
                state.SkipWithError ("the end of the drag did not reach the synthesizer");
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            state.ResumeTiming();
        }
        v58314_data::SelectedTuning::liveTuningMuted = true;
    }
    state.counters["repaint_ms"] = repaintMs / juce::jmax (1, repaints);
    state.counters["worst_repaint_ms"] = worstRepaintMs;
    state.counters["messages_per_drag"] = (double) sent / (double) state.iterations();
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    delete manager;
    delete devices;
    midi::MidiDeviceManager::backendOverride = nullptr;
}

void TuningCentsDragInstantSynth (benchmark::State& state) { dragCentsAcrossTheRange (state, false); }
void TuningCentsDragDinSpeedSynth (benchmark::State& state) { dragCentsAcrossTheRange (state, true); }
} // namespace

BENCHMARK (TuningCentsDragInstantSynth)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (10);
BENCHMARK (TuningCentsDragDinSpeedSynth)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
