#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// Hands on the window-system events that were read from the X connection but never
// dispatched. The framework dispatches X events when the connection's socket becomes
// readable; some of its own calls (the shared-memory paint check, a modal loop started
// while an event was being handled) read further events into Xlib's queue without
// handling them. The socket then stays quiet, and those events (the expose that
// repaints the area a closed menu leaves, a resize) wait for the next mouse movement:
// pieces of menus stay on screen.
//
// Events are stranded only by the framework's work on other events and on painting, so
// the pump looks at the queue once a frame only for a second after the mouse over the
// window, a change of keyboard focus (menus and dialogs opening and closing) or a
// repaint of the window; an idle window costs nothing.
class StrandedEventPump : private juce::Timer, private juce::MouseListener, private juce::FocusChangeListener
{
public:
    // Follows the mouse over the main window's content, its repaints and the keyboard
    // focus of the application (the content must outlive this).
    explicit StrandedEventPump (juce::Component& windowContent);
    ~StrandedEventPump() override;

    // Something happened that may strand events: look once a frame for a while.
    void arm();
    bool isLooking() const { return isTimerRunning(); }

    // Dispatches the events waiting in the queue; returns how many there were.
    static int dispatchStrandedEvents();

    // How long it keeps looking after the last activity.
    static constexpr int frameMs = 16, quietFramesBeforeRest = 60;

private:
    void timerCallback() override;
    void mouseMove (const juce::MouseEvent&) override { arm(); }
    void mouseDown (const juce::MouseEvent&) override { arm(); }
    void mouseUp (const juce::MouseEvent&) override { arm(); }
    void mouseDrag (const juce::MouseEvent&) override { arm(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { arm(); }
    void globalFocusChanged (juce::Component*) override { arm(); }

    juce::Component& content;
    int quietFrames = 0;
};
} // namespace v58314_ui
