#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// Size limits of a top-level window with a native title bar that hold for the window
// itself. JUCE hands a window manager the limits less the frame it has drawn, so plain
// limits would let the window manager shrink the window by its frame; these limits are
// widened by the frame once it is known, while the window's own size is checked
// against the limits as given.
class FramedWindowConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void setOwnLimits (int minimumWidth, int minimumHeight, int maximumWidth, int maximumHeight);
    // Takes the window manager's frame of the window; true when it changed.
    bool followFrame (juce::BorderSize<int> frame);

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                      const juce::Rectangle<int>& limits, bool top, bool left, bool bottom, bool right) override;

private:
    void apply();

    juce::Rectangle<int> ownMinimum, ownMaximum;
    juce::BorderSize<int> currentFrame;
};
} // namespace v58314_ui
