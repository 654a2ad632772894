/*
 * Runs the application's life from launch to quit. The constructor attaches a simulated device if
 * asked for, initialise brings up the services, opens the window and handles the command line, and
 * shutdown closes down again. Command lines of later launches arrive through the instance channel
 * and take the same path as the first one. Quitting passes through the discard check and waits for
 * the device scan to be finished.
 */
#include "brsnLibrarianApplication.h"

#include "ApplicationUndoManager.h"
#include "Broadcasters.h"
#include "CVTXResource.h"
#include "CommandLineProcessor.h"
#include "CurrentLanguageModel.h"
#include "DataEditStatus.h"
#include "DebugModeModel.h"
#include "DeviceScanState.h"
#include "DiagnosticOutput.h"
#include "FactoryPresetData.h"
#include "FileDiscardChecker.h"
#include "LanguageFonts.h"
#include "LastSavedFileStatus.h"
#include "ModalDialogState.h"
#include "PreferencesData.h"
#include "PreferencesDataUpdater.h"
#include "SelectedTabStatus.h"
#include "SelectionStatus.h"
#include "action/SetTuneEditAction.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "file/LibraryFile.h"
#include "file/PresetFiles.h"
#include "menu/ApplicationMenuManager.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/simulator/SimulatedDeviceSetup.h"
#include "ui/FontLibrary.h"
#include "ui/MainWindowManager.h"

using namespace v58314_application;

namespace
{
// The simulated synthesizer and its ports outlive every service (the device manager
// among them is deleted after the application object).
std::unique_ptr<v58314_midi::SimulatedDeviceSetup>& simulatedDevice()
{
    // Created on the first call and held until static destruction, or until attachSimulatedDevice
    // assigns another setup.
    static std::unique_ptr<v58314_midi::SimulatedDeviceSetup> setup;
    return setup;
}

// Attaches the simulated synthesizer when the command line asks for it; it must be
// in place before the device manager is created.
bool attachSimulatedDevice()
{
    const auto arguments = juce::JUCEApplicationBase::getCommandLineParameterArray();
    juce::String error;
    // A null setup means that no simulated device is used. The error text is looked at separately,
    // so a message is printed whether or not a setup came back.
    simulatedDevice() = v58314_midi::SimulatedDeviceSetup::fromArguments (arguments, error);
    if (!error.isEmpty())
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
    if (simulatedDevice() == nullptr)
        return false;
    // The override points into the setup held by simulatedDevice(), so that setup must stay alive
    // as long as the device manager uses the backend.
    midi::MidiDeviceManager::backendOverride = &simulatedDevice()->getBackend();
    const auto seed = v58314_midi::SimulatedDeviceSetup::getSeedLibraryPath (arguments);
    if (seed.isNotEmpty())
    {
        v58314_data::LibraryData library;
        // A relative seed path counts from the working directory, while getChildFile takes an
        // absolute path as it is.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (seed);
        // The reader returns 0 on success; after a failed read the device stays attached, just
        // without the seed.
        if (v58314_file::LibraryFileReader (library).read (file) == 0)
            simulatedDevice()->getSynth().seed (library);
        else
            std::fprintf (stderr, "cannot read %s for the simulated device\n", file.getFullPathName().toRawUTF8());
    }
    return true;
}
} // namespace

brsnLibrarianApplication::brsnLibrarianApplication()
    : simulated (attachSimulatedDevice())
    , instanceChannel ([this] (const juce::String& commandLine) { anotherInstanceStarted (commandLine); })
{
}

void brsnLibrarianApplication::initialise (const juce::String& commandLine)
{
    // Tells shutdown that this process really started up. A second launch never gets here, so the
    // flag stays false and shutdown sends the command line on instead.
    initialised = true;

    CurrentLanguageModel::getInstance()->loadLanguage();
    loadFonts();
    v58314_preferences::PreferencesData::getInstance()->setDefaults();

    CVTXResource::getInstance();
    v58314_preferences::PreferencesData::getInstance();
    application::PreferencesDataChangeBroadcaster::getInstance();
    v58314_data::DataCenter::getInstance();
    DebugModeModel::getInstance()->detectModes();
    ui::SelectedProgramStatus::getInstance();
    ui::SelectedUserOscStatus::getInstance();
    ui::SelectedUserModFXStatus::getInstance();
    ui::SelectedUserDelFXStatus::getInstance();
    ui::SelectedUserRevFXStatus::getInstance();
    v58314_data::CurrentProgramData::getInstance();
    ui::ModalDialogState::getInstance();
    v58314_menu::ApplicationMenuManager::getInstance();
    data::DataChangeBroadcaster::getInstance();
    data::PresetDataChangeBroadcaster::getInstance();
    application::DataEditStatus::getInstance();
    application::LastSavedFileStatus::getInstance();

    midi::MidiDeviceManager::getInstance()->setModelId (0x0151);
    // The communication manager takes the live values of the current program and tunings.
    v58314_midi::MidiCommunicationManager::getInstance();
    ui::FontLibrary::getInstance()->registerFontStyles();
    v58314_preferences::PreferencesDataUpdater().applyAtStart();
    auto* presetFiles = v58314_file::PresetFileManager::getInstance();
    // The built-in package is installed only while the manager counts no presets, so it does not
    // add to presets already there. This comes before reloadPresets, which then finds the
    // installed files.
    if (presetFiles->getCount() == 0)
        presetFiles->installFromMemory (FactoryPresetData::package, FactoryPresetData::packageSize);
    CurrentLanguageModel::getInstance()->installFrameworkMapping();
    application::ApplicationUndoManager::getInstance()->applyDefaultLimits();
    // Set before the window opens, so the factory functions for tuning edits are in place by the
    // time a user can edit.
    v58314_action::registerTuningEditActions();
    v58314_data::DataCenter::getInstance()->getLibraryData().initialize();
    presetFiles->reloadPresets(); // tells the preset views itself when every preset loaded

    v58314_ui::MainWindowManager::getInstance()->openWindow();

    // Later launches hand their command lines over through this channel.
    instanceChannel.start (InstanceChannel::defaultSocketPath());

    // Comes before start so that a file named on the command line is already noted when the
    // startup process's asynchronous callback checks for one.
    CommandLineProcessor (&startupProcess).process (commandLine);
    startupProcess.start();
}

void brsnLibrarianApplication::shutdown()
{
    if (!initialised)
    {
        // A second launch: the framework found the running instance's lock and ends
        // this process; hand our command line to the running one first.
        InstanceChannel::send (InstanceChannel::defaultSocketPath(), getCommandLineParameters());
        return;
    }
    // No more command lines are taken in from other launches once the window is about to go.
    instanceChannel.stop();
    v58314_ui::MainWindowManager::getInstance()->closeWindow();
}

void brsnLibrarianApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    if (DebugModeModel::getInstance()->isDebugMode())
        application::printDiagnostic ("Command line: %s\n", commandLine.toRawUTF8());
    // Goes through the same startup process object as the first launch, so a library or program
    // named here marks it as opened from a file too.
    CommandLineProcessor (&startupProcess).process (commandLine);
}

void brsnLibrarianApplication::systemRequestedQuit() { requestQuit (true); }

void brsnLibrarianApplication::requestQuit (bool bringWindowToFront)
{
    if (bringWindowToFront)
        if (auto* window = v58314_ui::MainWindowManager::getInstance()->getWindow())
            window->toFront (true);

    // The order matters: the discard check may show a dialog, and the scan flag is read only after
    // it returns 0. A scan that finishes while the dialog is open therefore no longer holds up the
    // quit.
    if (application::FileDiscardChecker().check() == 0 && deviceScanFinished.load())
        quit();
}
