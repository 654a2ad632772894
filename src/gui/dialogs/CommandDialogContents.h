#pragma once

#include "data/PresetData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace v58314_ui
{
// Contents of the dialogs that the tuning and preset commands show in a modal dialog
// window. Each content ends the dialog itself with exitModalState on its parent
// DialogWindow.

// The Scala import panel: its buttons invoke the import commands 10 and 11.
std::unique_ptr<juce::Component> createTuningImportContent();

// The tuning template chooser; it loads the chosen template into the working tuning.
std::unique_ptr<juce::Component> createTuningTemplateContent();

// The program tuning chooser, preset from the program's microtuning byte. "OK" stores
// the chosen list position (0..31) in chosenPosition and ends with 1; "Cancel" ends with 0.
std::unique_ptr<juce::Component> createProgramTuningContent (int currentValue, int& chosenPosition);

// The preset information form, showing information. "OK" copies the entered values
// into information and ends with 0; "Cancel" ends with 1 and leaves it untouched.
std::unique_ptr<juce::Component> createPresetInformationContent (v58314_data::PresetInformation& information);
// The same form; confirmed becomes true only when "OK" ends it (the dialog's close
// button and Escape also end it with 0).
std::unique_ptr<juce::Component> createPresetInformationContent (v58314_data::PresetInformation& information,
                                                                 bool& confirmed);

// Runs a command's dialog: refused (-1) while another modal dialog shows; otherwise
// the dialog's modal result (0 when closed by its close button or Escape). The
// content is deleted after the dialog closed.
int runCommandDialog (const juce::String& title, std::unique_ptr<juce::Component> content);
} // namespace v58314_ui
