#pragma once

#include "base/Singleton.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/window/MainAppWindow.h"

#include <memory>

namespace v58314_ui
{
// Owns the main window.
class MainWindowManager : public Singleton<MainWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~MainWindowManager() override;

    // Creates the window if none exists, then opens the configured MIDI ports.
    void openWindow();
    // Closes the MIDI ports and deletes the window.
    void closeWindow();

    MainAppWindow* getWindow() const { return window.get(); }

private:
    std::unique_ptr<MainAppWindow> window;
    DefaultLookAndFeel lookAndFeel;
};
} // namespace v58314_ui
