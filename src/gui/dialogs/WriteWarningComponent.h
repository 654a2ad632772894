#pragma once

#include "gui/dialogs/WriteConfirmationComponent.h"

namespace v58314_ui
{
// Asked before programs, the library or a tuning are written to the synthesizer:
// two lines of warning, OK and Cancel.
class WriteWarningComponent : public WriteConfirmationComponent
{
public:
    WriteWarningComponent();

    juce::TextButton& getOkButton() { return getConfirmButton(); }
    juce::Label& getLine1() { return getMessage (0); }
};
} // namespace v58314_ui
