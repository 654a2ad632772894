#include "gui/transfer/DialogWithNoCloseButton.h"

namespace midi
{
DialogWithNoCloseButton::DialogWithNoCloseButton (const juce::String& title, juce::Colour backgroundColour)
    : juce::DocumentWindow (title, backgroundColour, 0, true)
{
    // Our own title bar: the window system's would bring a close button back.
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (0, false);
    setResizable (false, false);
}
} // namespace midi
