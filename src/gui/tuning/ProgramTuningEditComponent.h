#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The program tuning chooser: one drop-down of the 32 microtunings a program can use,
// preset from the program's microtuning byte. "OK" stores the chosen list position
// (0..31) in the caller's result and ends the dialog with 1; "Cancel" ends it with 0
// and leaves the result alone.
class ProgramTuningEditComponent : public juce::Component, public juce::Button::Listener
{
public:
    ProgramTuningEditComponent (int microtuningByte, int& resultIndex);
    ~ProgramTuningEditComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    juce::ComboBox& getTuningBox() { return tuningBox; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }

private:
    void end (int result);

    DefaultLookAndFeel lookAndFeel;
    int& resultIndex;
    juce::ComboBox tuningBox;
    juce::TextButton okButton, cancelButton;
    DialogKeys keys{ *this, okButton };
};
} // namespace v58314_ui
