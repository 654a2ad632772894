// PLACEHOLDER, to be deleted by the coordinator when the dialogs branch is merged:
// that branch defines these two functions in src/ui/DialogContents.cpp. Until then
// these minimal contents let the preferences and about commands link and run.
#include "ui/DialogContents.h"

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

std::unique_ptr<juce::Component> createPreferencesContent() { return placeholder ("Preferences"); }
std::unique_ptr<juce::Component> createAboutContent() { return placeholder ("About"); }
} // namespace v58314_ui
