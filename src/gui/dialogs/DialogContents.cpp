/*
 * Builds the contents of two dialogs behind plain Component pointers, so callers need neither
 * concrete class's header.
 */
#include "gui/dialogs/DialogContents.h"

#include "gui/dialogs/AboutComponent.h"
#include "gui/dialogs/PreferencesEditComponent.h"

namespace v58314_ui
{
std::unique_ptr<juce::Component> createPreferencesContent() { return std::make_unique<PreferencesEditComponent>(); }

std::unique_ptr<juce::Component> createAboutContent() { return std::make_unique<AboutComponent>(); }
} // namespace v58314_ui
