#pragma once

#include "base/Singleton.h"
#include "gui/archive/ArchiveWindow.h"

#include <juce_events/juce_events.h>
#include <memory>

namespace v58314_ui
{
// Owns the archive window while it is open.
class ArchiveWindowManager : public Singleton<ArchiveWindowManager>,
                             public juce::AsyncUpdater,
                             public juce::DeletedAtShutdown
{
public:
    ~ArchiveWindowManager() override;

    // Creates the window unless it exists and brings it to the front with the search field
    // focused.
    void openWindow();
    bool isWindowOpen() const { return window != nullptr; }
    ArchiveWindow* getWindow() const { return window.get(); }

    // The window's close button, later: deletes the window.
    void handleAsyncUpdate() override;
    // Closing the program.
    void closeWindow();

    // Makes the archive command open the window.
    static void installCommandHook();

private:
    std::unique_ptr<ArchiveWindow> window;
};
} // namespace v58314_ui
