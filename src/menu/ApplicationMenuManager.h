#pragma once

#include "application/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_menu
{
// Owns the one command manager through which menus, keys and buttons invoke the
// numbered commands of ApplicationMenuCommandIds.h, and is the main window's menu bar model.
class ApplicationMenuManager : public Singleton<ApplicationMenuManager>,
                               public juce::MenuBarModel,
                               public juce::DeletedAtShutdown
{
public:
    ApplicationMenuManager() = default;
    ~ApplicationMenuManager() override = default;

    juce::ApplicationCommandManager& getCommandManager() { return commandManager; }

    juce::StringArray getMenuBarNames() override { return {}; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}

private:
    juce::ApplicationCommandManager commandManager;

    JUCE_DECLARE_NON_COPYABLE (ApplicationMenuManager)
};
} // namespace v58314_menu
