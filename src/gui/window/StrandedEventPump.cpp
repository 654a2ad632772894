#include "gui/window/StrandedEventPump.h"

#if JUCE_LINUX || JUCE_BSD
// The framework's own declarations of the display it opened and of the call that runs
// a descriptor's handler.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#include <juce_gui_basics/native/x11/juce_linux_XWindowSystem.h>
#endif

namespace v58314_ui
{
StrandedEventPump::StrandedEventPump (juce::Component& windowContent)
    : content (windowContent)
{
    // On the window's content, not the desktop: a global mouse listener makes the
    // framework poll the mouse.
    content.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    arm(); // the window's first frames
}

StrandedEventPump::~StrandedEventPump()
{
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    content.removeMouseListener (this);
}

void StrandedEventPump::arm()
{
    quietFrames = 0;
    if (!isTimerRunning())
        startTimer (frameMs);
}

void StrandedEventPump::timerCallback()
{
    if (dispatchStrandedEvents() > 0)
        quietFrames = 0;
    else if (++quietFrames >= quietFramesBeforeRest)
        stopTimer();
}

int StrandedEventPump::dispatchStrandedEvents()
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr)
        return 0;
    auto* display = windowSystem->getDisplay();
    if (display == nullptr)
        return 0;
    // QueuedAlready reads nothing from the socket: events that arrive later wake the
    // framework's handler through the socket as usual.
    const int waiting = XEventsQueued (display, QueuedAlready);
    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
    return waiting;
#else
    return 0;
#endif
}
} // namespace v58314_ui
