#pragma once

#include "base/Singleton.h"
#include "gui/presets/PresetWindow.h"

#include <juce_events/juce_events.h>
#include <memory>

namespace v58314_ui
{
// Owns the preset window while it is open and keeps "ShowPresetWindow" in step, so
// the next start opens it again when it was open.
class PresetWindowManager : public Singleton<PresetWindowManager>,
                            public juce::AsyncUpdater,
                            public juce::DeletedAtShutdown
{
public:
    ~PresetWindowManager() override;

    // Creates the window unless it exists, and stores "ShowPresetWindow" = true.
    void openWindow();
    bool isWindowOpen() const { return window != nullptr; }
    PresetWindow* getWindow() const { return window.get(); }

    // The window's close button, later: deletes the window and stores "ShowPresetWindow" = false.
    void handleAsyncUpdate() override;

    // Closing the program: deletes the window (its place reaches the preferences)
    // and leaves "ShowPresetWindow" as it is, unless its close button was pressed.
    void closeWindow();

    // Makes command 33 open the window, or bring it to the front when it is open.
    static void installCommandHook();

private:
    std::unique_ptr<PresetWindow> window;
};
} // namespace v58314_ui
