#include "gui/tuning/OctGuidDisplayComponent.h"

#include "gui/tuning/KeyGuideImages.h"
#include "midi/MidiNoteReceiveTask.h"

OctGuidDisplayComponent::OctGuidDisplayComponent (int pc)
    : pitchClass (pc)
{
    setInterceptsMouseClicks (false, false);
    setSize (width, height);
}

void OctGuidDisplayComponent::paint (juce::Graphics& g)
{
    const bool held = v58314_midi::MidiNoteReceiveTask::isPitchClassHeld (pitchClass);
    KeyGuideImages::get().draw (g, held ? pitchClass : -1, getLocalBounds().toFloat());
}
