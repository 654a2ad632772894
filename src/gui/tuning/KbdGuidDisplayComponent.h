#pragma once

#include "gui/tuning/KeyGuideDisplayComponent.h"

// The guides of the 128 MIDI notes over the keyboard strips, one 42 x 16 octave
// picture per strip: a note's key lights while the synthesizer plays it.
class KbdGuidDisplayComponent : public KeyGuideDisplayComponent
{
public:
    KbdGuidDisplayComponent();

    // One strip.
    static constexpr int width = 42, height = 16;
};
