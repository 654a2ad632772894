#include "commands/TransferCommands.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/SelectionStatus.h"
#include "data/DataCenter.h"
#include "data/TuningSlot.h"
#include "midi/MidiCommunicationManager.h"

namespace v58314_application
{
using namespace v58314_data;
using v58314_midi::MidiCommunicationManager;

namespace
{
bool mayTransfer() { return !TransferCommands::driverCheck || TransferCommands::driverCheck(); }
bool mayWrite (bool userData)
{
    return (!TransferCommands::confirmWrite || TransferCommands::confirmWrite (userData)) && mayTransfer();
}

auto* undoManager() { return application::ApplicationUndoManager::getInstance(); }
MidiCommunicationManager& communication() { return *MidiCommunicationManager::getInstance(); }
DataCenter& center() { return *DataCenter::getInstance(); }

std::vector<int> selectedPrograms() { return ui::SelectedProgramStatus::getInstance()->getSelection(); }

void broadcastDataChange() { data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate(); }
} // namespace

int TransferCommands::receiveLibrary()
{
    if (!mayTransfer())
        return declined;
    LibraryData received;
    const int result = communication().receiveLibrary (received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive Library");
        undoManager()->perform (new v58314_action::SetLibraryDataAction (received));
        broadcastDataChange();
    }
    return result;
}

int TransferCommands::writeLibrary()
{
    if (!mayWrite (false))
        return declined;
    return communication().writeLibrary (center().getLibraryData());
}

int TransferCommands::receiveSelectedPrograms()
{
    if (!mayTransfer())
        return declined;
    const auto numbers = selectedPrograms();
    LibraryData received;
    const int result = communication().receiveSelectedPrograms (numbers, received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive Selected Programs");
        for (int n : numbers)
            undoManager()->perform (new v58314_action::SetProgramDataAction (n, received.getProgram (n)));
        broadcastDataChange();
    }
    return result;
}

int TransferCommands::receiveProgramCopy (int slot, ProgramData& program)
{
    if (!juce::isPositiveAndBelow (slot, LibraryData::programCount))
        return declined;
    if (!mayTransfer())
        return declined;
    LibraryData received;
    const int result = communication().receiveSelectedPrograms ({ slot }, received);
    if (result == 0)
        program = received.getProgram (slot);
    return result;
}

int TransferCommands::writeSelectedPrograms()
{
    if (!mayWrite (false))
        return declined;
    return communication().writeSelectedPrograms (selectedPrograms(), center().getLibraryData());
}

int TransferCommands::receiveTuning (int selection)
{
    if (!mayTransfer())
        return declined;
    const auto slot = TuningSlot::fromPosition (selection);
    if (slot.isOctave())
    {
        TuneOctData received;
        const int result = communication().receiveTuneOct (slot.octaveIndex(), received);
        if (result == 0)
        {
            undoManager()->beginNewTransaction ("Receive Tune Oct");
            undoManager()->perform (new v58314_action::SetTuneOctDataAction (slot.octaveIndex(), received));
        }
        return result;
    }
    TuneScaleData received;
    const int result = communication().receiveTuneScale (slot.scaleIndex(), received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive Tune Scale");
        undoManager()->perform (new v58314_action::SetTuneScaleDataAction (slot.scaleIndex(), received));
    }
    return result;
}

int TransferCommands::sendTuning (int selection)
{
    if (!mayWrite (false))
        return declined;
    const auto slot = TuningSlot::fromPosition (selection);
    if (slot.isOctave())
        return communication().transmitTuneOct (slot.octaveIndex(), center().getTuneOct (slot.octaveIndex()));
    return communication().transmitTuneScale (slot.scaleIndex(), center().getTuneScale (slot.scaleIndex()));
}

int TransferCommands::receiveUserData()
{
    if (!mayTransfer())
        return declined;
    UserData received;
    const int result = communication().receiveUserData (received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive UserData");
        undoManager()->perform (new v58314_action::SetUserDataAction (received));
    }
    return result;
}

int TransferCommands::writeUserData()
{
    if (!mayWrite (true))
        return declined;
    const int result = communication().writeUserData (center().getUserData());
    undoManager()->clearUndoHistory();
    return result;
}

int TransferCommands::transmitCurrentTuning (int selection)
{
    if (!mayWrite (false))
        return declined;
    const auto slot = TuningSlot::fromPosition (selection);
    if (slot.isOctave())
        communication().sendCurrentTuneOct (center().getTuneOct (slot.octaveIndex()));
    else
        communication().sendCurrentTuneScale (center().getTuneScale (slot.scaleIndex()));
    return 0;
}
} // namespace v58314_application
