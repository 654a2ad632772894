#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A horizontal bar that only displays a value: the owner sets range, step, suffix
// and value; mouse and wheel input never change it.
class ProgressBarComponent : public juce::Slider
{
public:
    explicit ProgressBarComponent (const juce::String& componentName);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};
} // namespace ui
