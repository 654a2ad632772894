#pragma once

#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// Asked before programs, the library or a tuning are written to the synthesizer.
// OK stores "WarnBeforeWriting" = not the tick and ends with 1; Cancel ends with 0
// and changes nothing.
class WriteWarningComponent : public juce::Component, public juce::Button::Listener
{
public:
    WriteWarningComponent();
    ~WriteWarningComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    juce::ToggleButton& getDontConfirmToggle() { return dontConfirm; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::Label& getLine1() { return line1; }

private:
    DefaultLookAndFeel lookAndFeel;
    juce::Label line1, line2;
    juce::ToggleButton dontConfirm;
    juce::TextButton okButton, cancelButton;
};
} // namespace v58314_ui
