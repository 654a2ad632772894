#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The guide of one MIDI note over its keyboard strip: its key lights while the
// synthesizer plays the note. It lets clicks through to the strip below.
class KbdGuidDisplayComponent : public juce::Component
{
public:
    explicit KbdGuidDisplayComponent (int noteNumber);

    int getNoteNumber() const { return noteNumber; }
    void paint (juce::Graphics&) override;

    static constexpr int width = 42, height = 16;

private:
    int noteNumber;
};
