#pragma once

#include "gui/tuning/KeyGuideDisplayComponent.h"

// The guides of the twelve pitch classes over the editor's octave of keys: a key
// lights while a note of its pitch class is held.
class OctGuidDisplayComponent : public KeyGuideDisplayComponent
{
public:
    OctGuidDisplayComponent();

    // The octave of keys below: seven 64-pixel white keys.
    static constexpr int width = 448, height = 16;
};
