#pragma once

#include "base/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// Owner of the one tooltip window of the application. The framework's tooltip window
// looks at the mouse several times a second for as long as it exists, so it exists only
// while the mouse is used: made when the mouse moves, let go after a rest with no tip
// shown. An idle application wakes for nothing.
class TooltipWindowManager : public Singleton<TooltipWindowManager>,
                             public juce::DeletedAtShutdown,
                             private juce::MouseListener,
                             private juce::Timer
{
public:
    ~TooltipWindowManager() override;

    // Tooltips are wanted: the window is made now and again whenever the mouse moves
    // over a watched window. (A listener on the windows themselves: a global one would make
    // the framework poll the mouse.)
    void createTooltipWindow();
    void watch (juce::Component& window) { window.addMouseListener (this, true); }
    void unwatch (juce::Component& window) { window.removeMouseListener (this); }
    // No tooltips any more; deletes the window when one exists.
    void deleteTooltipWindow();

    juce::TooltipWindow* getTooltipWindow() const { return tooltipWindow.get(); }
    // What the mouse moving does (any window of the application): the window is there.
    void mouseActive();
    // The mouse has rested long enough: the window goes unless it shows a tip.
    void rest() { timerCallback(); }

    static constexpr int tooltipDelayMs = 700;
    static constexpr int restMs = 5000;

private:
    void mouseMove (const juce::MouseEvent&) override { mouseActive(); }
    void mouseEnter (const juce::MouseEvent&) override { mouseActive(); }
    void mouseDown (const juce::MouseEvent&) override { mouseActive(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { mouseActive(); }
    void timerCallback() override;

    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    bool wanted = false;
};
} // namespace v58314_ui
