#pragma once

#include "gui/dialogs/WriteConfirmationComponent.h"

namespace v58314_ui
{
// The disclaimer asked before user units are written to the synthesizer: one
// paragraph, "I understand." and Cancel.
class WriteUserDataWarningComponent : public WriteConfirmationComponent
{
public:
    WriteUserDataWarningComponent();

    juce::ToggleButton& getDontShowToggle() { return getDontConfirmToggle(); }
    juce::Label& getMessageLabel() { return getMessage (0); }
};
} // namespace v58314_ui
