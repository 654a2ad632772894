#include "gui/transfer/TransferGuards.h"

#include "base/CVTXResource.h"
#include "base/ModalDialogState.h"
#include "base/PreferencesData.h"
#include "commands/TransferCommands.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/dialogs/WriteUserDataWarningComponent.h"
#include "gui/dialogs/WriteWarningComponent.h"
#include "gui/transfer/MidiCommunicationDialogRunner.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiDriverCheck.h"

namespace v58314_ui
{
midi::MidiCommunicationDialogRunner& TransferGuards::getDialogRunner()
{
    static midi::MidiCommunicationDialogRunner runner;
    return runner;
}

bool TransferGuards::confirmWrite (bool userData)
{
    auto* prefs = v58314_preferences::PreferencesData::getInstance();
    if (prefs->has ("WarnBeforeWriting") && !prefs->getBool ("WarnBeforeWriting", true))
        return true;

    ui::ModalDialogScope scope;
    if (scope.isBusy())
        return false;
    if (userData)
        return AlertDialog::runModal (translate ("WriteUserDataWarningDialogTitle"),
                                      new WriteUserDataWarningComponent()) == 1;
    return AlertDialog::runModal (translate ("WriteWarningDialogTitle"), new WriteWarningComponent()) == 1;
}

bool TransferGuards::checkDriver()
{
    if (midi::MidiDriverCheck::isDriverAcceptable (*midi::MidiDeviceManager::getInstance()))
        return true;

    ui::ModalDialogScope scope;
    if (scope.isBusy())
        return false;
    return AlertDialog::runModal (translate ("MidiCommunicationErrorZervUsbMidiDriverTitle"),
                                  new AlertDialogComponent (AlertDialogComponent::typeOk,
                                                            translate ("MidiCommunicationErrorZervUsbMidiDriver"))) ==
           1;
}

bool TransferGuards::askWriteWithoutBackup (const juce::String& reason)
{
    return AlertDialog::showOkCancel (translate ("BackupFailedTitle"),
                                      translate ("BackupFailedQuestion").replace ("%1", reason));
}

void TransferGuards::showVerification (const std::vector<int>& differingPrograms, bool othersMatch)
{
    juce::StringArray numbers;
    for (int n : differingPrograms)
        numbers.add (juce::String (n + 1));
    juce::String message;
    if (differingPrograms.empty() && othersMatch)
        message = translate ("VerifyAllMatch");
    else
    {
        if (!differingPrograms.empty())
            message << translate ("VerifyProgramsDiffer").replace ("%1", numbers.joinIntoString (", "));
        if (!othersMatch)
            message << (message.isEmpty() ? "" : "\n") << translate ("VerifyOthersDiffer");
    }
    AlertDialog::showMessage (translate ("VerifyTitle"), message);
}

void TransferGuards::install()
{
    using v58314_application::TransferCommands;
    TransferCommands::confirmWrite = [] (bool userData) { return confirmWrite (userData); };
    TransferCommands::driverCheck = [] { return checkDriver(); };
    TransferCommands::writeWithoutBackup = [] (const juce::String& reason) { return askWriteWithoutBackup (reason); };
    TransferCommands::reportVerification = [] (const std::vector<int>& differing, bool othersMatch)
    { showVerification (differing, othersMatch); };
    v58314_midi::MidiCommunicationManager::getInstance()->setRunner (&getDialogRunner());
}

void TransferGuards::uninstall()
{
    using v58314_application::TransferCommands;
    TransferCommands::confirmWrite = nullptr;
    TransferCommands::driverCheck = nullptr;
    TransferCommands::writeWithoutBackup = nullptr;
    TransferCommands::reportVerification = nullptr;
    if (auto* manager = v58314_midi::MidiCommunicationManager::getInstanceWithoutCreating())
        manager->setRunner (nullptr);
}
} // namespace v58314_ui
