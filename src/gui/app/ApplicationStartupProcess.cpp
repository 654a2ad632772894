#include "gui/app/ApplicationStartupProcess.h"

#include "base/PreferencesData.h"
#include "gui/menu/ApplicationMenuManager.h"
#include "gui/presets/PresetWindowManager.h"
#include "gui/window/MainWindowManager.h"

namespace v58314_application
{
using v58314_preferences::PreferencesData;

// Created with the application object: the device manager is the first service of the process.
ApplicationStartupProcess::ApplicationStartupProcess() { midi::MidiDeviceManager::getInstance()->addListener (this); }

ApplicationStartupProcess::~ApplicationStartupProcess()
{
    cancelPendingUpdate();
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->removeListener (this);
}

void ApplicationStartupProcess::start()
{
    if (autoReceiveDone)
        return;

    auto* prefs = PreferencesData::getInstance();
    if (!prefs->has ("ShowPresetWindow") || prefs->getBool ("ShowPresetWindow", true))
    {
        v58314_ui::PresetWindowManager::getInstance()->openWindow();
        if (auto* mainWindow = v58314_ui::MainWindowManager::getInstance()->getWindow())
            mainWindow->toFront (true);
    }

    if (!prefs->has ("MidiPortAutoScan") || prefs->getBool ("MidiPortAutoScan", true))
        midi::MidiDeviceManager::getInstance()->startScan();
    else
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    midi::MidiDeviceManager::getInstance()->openPorts();
    if (autoReceiveDone)
        return;
    if (openedFromFile)
    {
        autoReceiveDone = true;
        return;
    }
    auto* prefs = PreferencesData::getInstance();
    if (prefs->has ("AutoReceive") && !prefs->getBool ("AutoReceive", true))
    {
        autoReceiveDone = true;
        return;
    }
    autoReceiveDone = true;
    auto& commands = v58314_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    commands.invokeDirectly (v58314_menu::cmdMidiReceiveLibrary, false);
    commands.invokeDirectly (v58314_menu::cmdMidiReceiveUserData, false);
}
} // namespace v58314_application
