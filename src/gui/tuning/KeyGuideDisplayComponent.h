#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// Lights the held keys over a row of octave pictures: keys 0, 1, ... sit twelve to a
// cell, side by side, and a held key draws the key-guide picture of its pitch class
// over its cell. One component paints every key of the row; it lets clicks through to
// what lies below and repaints only the cell of a key whose state changed.
class KeyGuideDisplayComponent : public juce::Component
{
public:
    using HeldTest = std::function<bool (int key)>;

    KeyGuideDisplayComponent (int keyCount, int cellWidth, int cellHeight, HeldTest isHeld);

    int getKeyCount() const { return keyCount; }
    // Where the key's picture is drawn: the cell of its octave.
    juce::Rectangle<int> getKeyBounds (int key) const;
    // The key turned on or off.
    void keyChanged (int key);

    void paint (juce::Graphics&) override;

private:
    int keyCount, cellWidth, cellHeight;
    HeldTest isHeld;
};
