#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace v58314_ui
{
// Contents of the dialogs that the Option commands show in a modal dialog window.
// Each content ends the dialog itself with exitModalState on its parent DialogWindow:
// the preferences content with a non-zero result when confirmed, 0 when cancelled.
std::unique_ptr<juce::Component> createPreferencesContent();
std::unique_ptr<juce::Component> createAboutContent();
} // namespace v58314_ui
