#include "MainWindowManager.h"

namespace v58314_ui
{
MainWindowManager::~MainWindowManager() { closeWindow(); }

void MainWindowManager::openWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<MainAppWindow>();
    window->setLookAndFeel (&lookAndFeel);
    // The MIDI device manager opens its ports here once it exists.
}

void MainWindowManager::closeWindow()
{
    if (window == nullptr)
        return;
    // The MIDI device manager closes its ports here once it exists.
    window.reset();
}
} // namespace v58314_ui
