#include "gui/archive/ArchiveWindowManager.h"

#include "gui/archive/ArchiveComponent.h"
#include "gui/menu/ApplicationMenuCommands.h"

namespace v58314_ui
{
ArchiveWindowManager::~ArchiveWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void ArchiveWindowManager::openWindow()
{
    if (window == nullptr)
        window = std::make_unique<ArchiveWindow>();
    window->toFront (true);
    if (auto* content = window->getArchiveComponent())
        content->getSearchField().grabKeyboardFocus();
}

void ArchiveWindowManager::handleAsyncUpdate() { window.reset(); }

void ArchiveWindowManager::closeWindow()
{
    cancelPendingUpdate();
    window.reset();
}

void ArchiveWindowManager::installCommandHook()
{
    v58314_menu::ApplicationMenuCommands::showArchiveWindow = [] { getInstance()->openWindow(); };
}
} // namespace v58314_ui
