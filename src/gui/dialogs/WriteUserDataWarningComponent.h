#pragma once

#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The disclaimer asked before user units are written to the synthesizer.
// "I understand." stores "WarnBeforeWriting" = not the tick and ends with 1;
// Cancel ends with 0 and changes nothing.
class WriteUserDataWarningComponent : public juce::Component, public juce::Button::Listener
{
public:
    WriteUserDataWarningComponent();
    ~WriteUserDataWarningComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    juce::ToggleButton& getDontShowToggle() { return dontShow; }
    juce::TextButton& getConfirmButton() { return confirmButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::Label& getMessageLabel() { return message; }

private:
    DefaultLookAndFeel lookAndFeel;
    juce::Label message;
    juce::ToggleButton dontShow;
    juce::TextButton confirmButton, cancelButton;
};
} // namespace v58314_ui
