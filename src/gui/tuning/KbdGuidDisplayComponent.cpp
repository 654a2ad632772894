#include "gui/tuning/KbdGuidDisplayComponent.h"

#include "gui/tuning/KeyGuideImages.h"
#include "midi/MidiNoteReceiveTask.h"

KbdGuidDisplayComponent::KbdGuidDisplayComponent (int note)
    : noteNumber (note)
{
    setInterceptsMouseClicks (false, false);
    setSize (width, height);
}

void KbdGuidDisplayComponent::paint (juce::Graphics& g)
{
    const bool held = v58314_midi::MidiNoteReceiveTask::isNoteHeld (noteNumber);
    KeyGuideImages::get().draw (g, held ? noteNumber % 12 : -1, getLocalBounds().toFloat());
}
