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
    // Dragged by its title bar, it stays whole on the display: with no close button, a
    // dialog dragged away could only be brought back blind.
    getConstrainer()->setMinimumOnscreenAmounts (0xffffff, 0xffffff, 0xffffff, 0xffffff);
}

void DialogWithNoCloseButton::focusGained (FocusChangeType cause)
{
    DocumentWindow::focusGained (cause);
    if (auto* content = getContentComponent(); content != nullptr && content->isShowing())
        if (content->getWantsKeyboardFocus())
            content->grabKeyboardFocus();
}
} // namespace midi
