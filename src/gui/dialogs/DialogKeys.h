#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The keyboard of a dialog's content, as on any desktop: the default button takes the
// focus when the dialog appears, Tab and Shift+Tab move between the buttons and fields,
// Space presses the focused button, Return the focused button or, from anywhere else,
// the default one. Escape stays with the dialog window, which cancels.
class DialogKeys : private juce::KeyListener, private juce::Timer
{
public:
    DialogKeys (juce::Component& content, juce::Button& defaultButton);
    ~DialogKeys() override;

    // Gives the default button the focus unless something in the content has it.
    void focusDefaultButton();

private:
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;
    void timerCallback() override;

    juce::Component& content;
    juce::Button& defaultButton;
    int attempts = 0;
};
} // namespace v58314_ui
