#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The key-guide pictures, drawn once per process: one octave with the key of one pitch
// class lit (0 .. 11), or nothing lit.
class KeyGuideImages : public juce::DeletedAtShutdown
{
public:
    static KeyGuideImages& get();
    ~KeyGuideImages() override;

    // Draws the guide of the pitch class (−1: nothing held) stretched into the area.
    void draw (juce::Graphics& g, int pitchClass, juce::Rectangle<float> area) const;

private:
    KeyGuideImages();
    std::unique_ptr<juce::Drawable> held[12], off;
    static inline KeyGuideImages* instance = nullptr;
};
