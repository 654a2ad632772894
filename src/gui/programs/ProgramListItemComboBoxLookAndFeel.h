#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The microtuning drop-down boxes of the program list: the dark pop-up menu colours
// and the list style "ProgramListScaleSet" for the box text.
class ProgramListItemComboBoxLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ProgramListItemComboBoxLookAndFeel();

    juce::Font getComboBoxFont (juce::ComboBox&) override;
};
} // namespace v58314_ui
