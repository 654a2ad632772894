#include "gui/app/ApplicationStartupProcess.h"

#include "base/DataEditStatus.h"
#include "base/DebugModeModel.h"
#include "base/DiagnosticOutput.h"
#include "base/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "base/PreferencesData.h"
#include "commands/TransferCommands.h"
#include "gui/presets/PresetWindowManager.h"
#include "gui/window/MainWindowManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_application
{
using v58314_preferences::PreferencesData;

namespace
{
// How often a receive that found another dialog open looks again.
constexpr int retryIntervalMs = 500;
} // namespace

// Created with the application object: the device manager is the first service of the process.
ApplicationStartupProcess::ApplicationStartupProcess() { midi::MidiDeviceManager::getInstance()->addListener (this); }

ApplicationStartupProcess::~ApplicationStartupProcess()
{
    stopTimer();
    cancelPendingUpdate();
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->removeListener (this);
}

bool ApplicationStartupProcess::isLibraryUntouched()
{
    return application::LastSavedFileStatus::getInstance()->getFile() == juce::File() &&
           !application::DataEditStatus::getInstance()->isModified();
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

void ApplicationStartupProcess::connectionChanged()
{
    if (!autoReceiveDone && midi::MidiDeviceManager::getInstance()->arePortsOpen())
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    // Chosen ports open here; a found pair opens when the search ends.
    if (!devices->isAutomatic())
        devices->openPorts();
    if (autoReceiveDone)
        return;
    auto* prefs = PreferencesData::getInstance();
    if (openedFromFile || (prefs->has ("AutoReceive") && !prefs->getBool ("AutoReceive", true)))
    {
        autoReceiveDone = true;
        return;
    }
    // Nothing to receive from yet: the window's status says so, and the receive runs
    // when the synthesizer appears.
    if (!devices->arePortsOpen())
        return;
    if (!isLibraryUntouched())
    {
        autoReceiveDone = true;
        return;
    }
    // A synthesizer plugged in while a dialog is open waits for the dialog to close.
    if (ui::ModalDialogState::getInstance()->isActive() ||
        juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
    {
        startTimer (retryIntervalMs);
        return;
    }
    receive();
}

void ApplicationStartupProcess::timerCallback()
{
    stopTimer();
    handleAsyncUpdate();
}

void ApplicationStartupProcess::receive()
{
    autoReceiveDone = true;
    auto* edits = application::DataEditStatus::getInstance();
    const bool debug = v58314_application::DebugModeModel::getInstance()->isDebugMode();
    // The user data only after the library: one failure is reported once.
    const int library = TransferCommands::receiveLibrary();
    if (debug)
        application::printDiagnostic ("Automatic receive: library result %d\n", library);
    if (library != 0)
        return;
    edits->setModified (false);
    const int userData = TransferCommands::receiveUserData();
    if (debug)
        application::printDiagnostic ("Automatic receive: user data result %d\n", userData);
    if (userData == 0)
        edits->setModified (false);
}
} // namespace v58314_application
