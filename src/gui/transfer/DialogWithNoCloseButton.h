#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace midi
{
// A document window without title-bar buttons: only its content can end it. It cannot
// be dragged off the display, not even in part.
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    DialogWithNoCloseButton (const juce::String& title, juce::Colour backgroundColour);

    // No close button exists; a close request from the window system is ignored.
    void closeButtonPressed() override {}
    // A click on the title bar focuses the window: the keys go on to the content, whose
    // buttons answer them.
    void focusGained (FocusChangeType cause) override;
};
} // namespace midi
