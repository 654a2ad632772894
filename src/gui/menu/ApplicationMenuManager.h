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

    // Makes the application's keys work while the window (a top-level window of the
    // application, not a modal dialog) is in front. In a window with this menu bar,
    // F10 opens the first menu and Alt with a menu's letter opens that menu.
    void attachKeysTo (juce::Component& window);
    void detachKeysFrom (juce::Component& window);
    // The letters of the menus, in menu order, the same in every language.
    static constexpr const char* menuLetters = "FESO";

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    // The context menu of the program list: the commands that apply to the selected
    // programs, enabled as their menu items are, and Rename, which the list performs.
    juce::PopupMenu createProgramContextMenu (bool canRename, std::function<void()> rename);
    static constexpr int renameItemId = 1000; // beyond every command number

    // Menu items are invoked through the command manager.
    void menuItemSelected (int, int) override {}

private:
    // One listener for every window: menu keys first, then the command keys.
    class WindowKeys : public juce::KeyListener
    {
    public:
        explicit WindowKeys (ApplicationMenuManager& m)
            : owner (m)
        {
        }
        bool keyPressed (const juce::KeyPress& key, juce::Component* window) override;

    private:
        ApplicationMenuManager& owner;
    };

    juce::ApplicationCommandManager commandManager;
    ApplicationMenuCommands commands;
    v58314_ui::DefaultLookAndFeel lookAndFeel;
    WindowKeys windowKeys{ *this };

    JUCE_DECLARE_NON_COPYABLE (ApplicationMenuManager)
};
} // namespace v58314_menu
