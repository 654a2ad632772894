#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The guide of one pitch class over the editor's octave of keys: its key lights while
// a note of that pitch class is held.
class OctGuidDisplayComponent : public juce::Component
{
public:
    explicit OctGuidDisplayComponent (int pitchClass);

    int getPitchClass() const { return pitchClass; }
    void paint (juce::Graphics&) override;

    // The octave of keys below: seven 64-pixel white keys.
    static constexpr int width = 448, height = 16;

private:
    int pitchClass;
};
