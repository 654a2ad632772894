// PLACEHOLDER, to be deleted by the coordinator when the tuning and preset panes land:
// they define these factories (the Scala import panel, the tuning template chooser,
// the program tuning chooser and the preset information form) with their real
// contents. Until then these minimal contents let the commands link and run; each
// leaves its result untouched, as a dialog closed without confirming does.
#include "ui/CommandDialogContents.h"

namespace v58314_ui
{
namespace
{
std::unique_ptr<juce::Component> placeholder (const juce::String& text)
{
    auto label = std::make_unique<juce::Label> (text, text);
    label->setJustificationType (juce::Justification::centred);
    label->setSize (320, 80);
    return label;
}
} // namespace

std::unique_ptr<juce::Component> createTuningImportContent() { return placeholder ("Import Scala"); }
std::unique_ptr<juce::Component> createTuningTemplateContent() { return placeholder ("Tuning Template"); }

std::unique_ptr<juce::Component> createProgramTuningContent (int, int&) { return placeholder ("Program Tuning"); }

std::unique_ptr<juce::Component> createPresetInformationContent (v58314_data::PresetInformation&)
{
    return placeholder ("Preset Information");
}
} // namespace v58314_ui
