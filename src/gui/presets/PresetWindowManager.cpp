#include "gui/presets/PresetWindowManager.h"

#include "base/PreferencesData.h"
#include "gui/menu/ApplicationMenuCommands.h"

namespace v58314_ui
{
using v58314_preferences::PreferencesData;

PresetWindowManager::~PresetWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void PresetWindowManager::openWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<PresetWindow>();
    PreferencesData::getInstance()->setBool ("ShowPresetWindow", true);
}

void PresetWindowManager::handleAsyncUpdate()
{
    if (window == nullptr)
        return;
    window.reset();
    PreferencesData::getInstance()->setBool ("ShowPresetWindow", false);
}

void PresetWindowManager::closeWindow()
{
    handleUpdateNowIfNeeded();
    window.reset();
}

void PresetWindowManager::installCommandHook()
{
    v58314_menu::ApplicationMenuCommands::showPresetWindow = []
    {
        auto* manager = getInstance();
        manager->openWindow();
        if (auto* w = manager->getWindow())
            w->toFront (true);
    };
}
} // namespace v58314_ui
