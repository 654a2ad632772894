#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace midi
{
// A document window without title-bar buttons: only its content can end it.
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    DialogWithNoCloseButton (const juce::String& title, juce::Colour backgroundColour);

    // No close button exists; a close request from the window system is ignored.
    void closeButtonPressed() override {}
};
} // namespace midi
