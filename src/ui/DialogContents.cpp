/*
 * Creates the preferences and about components as plain juce::Component pointers, so callers need
 * not include their headers.
 */
#include "DialogContents.h"

#include "AboutComponent.h"
#include "PreferencesEditComponent.h"

namespace v58314_ui
{
std::unique_ptr<juce::Component> createPreferencesContent() { return std::make_unique<PreferencesEditComponent>(); }

std::unique_ptr<juce::Component> createAboutContent() { return std::make_unique<AboutComponent>(); }
} // namespace v58314_ui
