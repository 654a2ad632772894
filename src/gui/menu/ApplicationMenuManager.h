#pragma once

#include "base/Singleton.h"
#include "base/StatusObservers.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/menu/ApplicationMenuCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_menu
{
// Owns the one command manager through which menus, keys and buttons invoke the
// numbered commands of ApplicationMenuCommandIds.h, and is the main window's menu bar
// model. Whenever the selection, the modal-dialog flag, the front page or the undo
// history changes it tells the command manager, so buttons and menus refresh.
class ApplicationMenuManager : public Singleton<ApplicationMenuManager>,
                               public ui::SelectedProgramStatusObserver,
                               public ui::ModalDialogStateObserver,
                               public ui::SelectedTabStatusObserver,
                               public juce::ChangeListener,
                               public juce::MenuBarModel,
                               public juce::DeletedAtShutdown
{
public:
    ApplicationMenuManager();
    ~ApplicationMenuManager() override;

    juce::ApplicationCommandManager& getCommandManager() { return commandManager; }
    ApplicationMenuCommands& getCommandTarget() { return commands; }

    void selectedProgramsChanged() override { commandManager.commandStatusChanged(); }
    void modalDialogStateChanged() override { commandManager.commandStatusChanged(); }
    void selectedTabChanged() override { commandManager.commandStatusChanged(); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { commandManager.commandStatusChanged(); }

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    // The context menu of the program list: the commands that apply to the selected
    // programs, enabled as their menu items are, and Rename, which the list performs.
    juce::PopupMenu createProgramContextMenu (bool canRename, std::function<void()> rename);
    static constexpr int renameItemId = 1000; // beyond every command number

    // Menu items are invoked through the command manager.
    void menuItemSelected (int, int) override {}

private:
    juce::ApplicationCommandManager commandManager;
    ApplicationMenuCommands commands;
    v58314_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (ApplicationMenuManager)
};
} // namespace v58314_menu
