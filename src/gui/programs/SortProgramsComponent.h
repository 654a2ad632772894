#pragma once

#include "data/ProgramSorter.h"
#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The "Sort Programs" dialog: what to sort by, which way, and over the whole library or
// the selected programs. "OK" fills the caller's choice and ends the dialog with 1;
// "Cancel" ends it with 0.
class SortProgramsComponent : public juce::Component
{
public:
    struct Choice
    {
        v58314_data::ProgramSorter::Key key = v58314_data::ProgramSorter::Key::name;
        bool descending = false;
        bool selectedOnly = false;
    };

    // With `canSortSelection` false (fewer than two programs selected) the whole library it is.
    SortProgramsComponent (Choice& choice, bool canSortSelection);
    ~SortProgramsComponent() override;

    juce::ComboBox& getKeyBox() { return keyBox; }
    juce::ToggleButton& getDescendingButton() { return descendingButton; }
    juce::ToggleButton& getSelectedOnlyButton() { return selectedOnlyButton; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void end (int result);

    DefaultLookAndFeel lookAndFeel;
    Choice& choice;
    juce::Label keyLabel;
    juce::ComboBox keyBox;
    juce::ToggleButton ascendingButton, descendingButton, selectedOnlyButton;
    juce::TextButton okButton, cancelButton;
    DialogKeys keys{ *this, okButton };
};
} // namespace v58314_ui
