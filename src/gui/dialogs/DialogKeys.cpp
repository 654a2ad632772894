#include "gui/dialogs/DialogKeys.h"

namespace v58314_ui
{
namespace
{
// How long to wait for the dialog to come on screen before giving up on the focus.
constexpr int focusPollMs = 50, focusAttempts = 40;
} // namespace

DialogKeys::DialogKeys (juce::Component& c, juce::Button& b)
    : content (c)
    , defaultButton (b)
{
    content.addKeyListener (this);
    // The window shows the content after it was made: the focus follows once it is on screen.
    startTimer (focusPollMs);
}

DialogKeys::~DialogKeys() { content.removeKeyListener (this); }

void DialogKeys::focusDefaultButton()
{
    if (!content.hasKeyboardFocus (true) && defaultButton.isShowing())
        defaultButton.grabKeyboardFocus();
}

void DialogKeys::timerCallback()
{
    focusDefaultButton();
    if (content.hasKeyboardFocus (true) || ++attempts >= focusAttempts)
        stopTimer();
}

bool DialogKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* button = dynamic_cast<juce::Button*> (focused);
    const bool inside = focused != nullptr && content.isParentOf (focused);

    if (key == juce::KeyPress (juce::KeyPress::spaceKey) && button != nullptr && inside)
    {
        if (button->isEnabled())
            button->triggerClick();
        return true;
    }
    if (key == juce::KeyPress (juce::KeyPress::returnKey))
    {
        // A field that takes lines keeps its Return; a focused button has pressed itself.
        if (auto* editor = dynamic_cast<juce::TextEditor*> (focused))
            if (inside && editor->isMultiLine() && !editor->isReadOnly())
                return false;
        if (defaultButton.isEnabled() && defaultButton.isShowing())
            defaultButton.triggerClick();
        return true;
    }
    return false;
}
} // namespace v58314_ui
