#include "gui/window/FramedWindowConstrainer.h"

namespace v58314_ui
{
void FramedWindowConstrainer::setOwnLimits (int minimumWidth, int minimumHeight, int maximumWidth, int maximumHeight)
{
    ownMinimum = { minimumWidth, minimumHeight };
    ownMaximum = { maximumWidth, maximumHeight };
    apply();
}

bool FramedWindowConstrainer::followFrame (juce::BorderSize<int> frame)
{
    if (frame == currentFrame)
        return false;
    currentFrame = frame;
    apply();
    return true;
}

void FramedWindowConstrainer::apply()
{
    const auto across = currentFrame.getLeftAndRight();
    const auto down = currentFrame.getTopAndBottom();
    setSizeLimits (ownMinimum.getWidth() + across, ownMinimum.getHeight() + down, ownMaximum.getWidth() + across,
                   ownMaximum.getHeight() + down);
}

void FramedWindowConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&,
                                           const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    bounds.setSize (juce::jlimit (ownMinimum.getWidth(), ownMaximum.getWidth(), bounds.getWidth()),
                    juce::jlimit (ownMinimum.getHeight(), ownMaximum.getHeight(), bounds.getHeight()));
}
} // namespace v58314_ui
