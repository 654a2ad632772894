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
// pieces of menus stay on screen. Once a frame, this looks at the queue and dispatches
// whatever waits there. It reads only memory, so an idle window costs nothing more.
class StrandedEventPump
{
public:
    // Checks once a frame of the component's window; the component must outlive this.
    explicit StrandedEventPump (juce::Component& windowContent);

    // Dispatches the events waiting in the queue; returns how many there were.
    static int dispatchStrandedEvents();

private:
    juce::VBlankAttachment frame;
};
} // namespace v58314_ui
