#include "commands/TransferCommands.h"

#include "commands/ArchiveListBank.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "base/SelectionStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/TuningSlot.h"

namespace v58314_application
{
using namespace v58314_data;

namespace
{
TransferService service()
{
    static TransferService::Host proceed;
    return TransferService (TransferCommands::host != nullptr ? *TransferCommands::host : proceed,
                            TransferService::Settings::from (*v58314_preferences::PreferencesData::getInstance()));
}

auto* undoManager() { return application::ApplicationUndoManager::getInstance(); }
DataCenter& center() { return *DataCenter::getInstance(); }

std::vector<int> selectedPrograms() { return ui::SelectedProgramStatus::getInstance()->getSelection(); }

void broadcastDataChange() { data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate(); }
} // namespace

int TransferCommands::receiveLibrary()
{
    LibraryData received;
    const int result = service().receiveLibrary (received);
    if (result == 0)
    {
        if (libraryReceived)
            libraryReceived (received);
        undoManager()->beginNewTransaction ("Receive Library");
        undoManager()->perform (new v58314_action::SetLibraryDataAction (received));
        CurrentProgramData::getInstance()->adoptReceivedLibrary();
        broadcastDataChange();
    }
    return result;
}

int TransferCommands::writeLibrary() { return service().writeLibrary (center().getLibraryData()); }

int TransferCommands::receiveSelectedPrograms()
{
    const auto numbers = selectedPrograms();
    LibraryData received;
    const int result = service().receivePrograms (numbers, received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive Selected Programs");
        for (int n : numbers)
            undoManager()->perform (new v58314_action::SetProgramDataAction (n, received.getProgram (n)));
        CurrentProgramData::getInstance()->adoptReceivedLibrary();
        broadcastDataChange();
    }
    return result;
}

int TransferCommands::receiveProgramCopy (int slot, ProgramData& program)
{
    if (!juce::isPositiveAndBelow (slot, LibraryData::programCount))
        return declined;
    LibraryData received;
    const int result = service().receivePrograms ({ slot }, received);
    if (result == 0)
        program = received.getProgram (slot);
    return result;
}

int TransferCommands::writeSelectedPrograms()
{
    return service().writePrograms (selectedPrograms(), center().getLibraryData());
}

int TransferCommands::writeProgramsToSlots (const std::map<int, ProgramData>& programs)
{
    auto transfer = service();
    return ArchiveListBank::send (transfer, programs);
}

int TransferCommands::receiveTuning (int selection)
{
    const auto slot = TuningSlot::fromPosition (selection);
    LibraryData received;
    const int result = service().receiveTuning (slot, received);
    if (result != 0)
        return result;
    if (slot.isOctave())
    {
        undoManager()->beginNewTransaction ("Receive Tune Oct");
        undoManager()->perform (
            new v58314_action::SetTuneOctDataAction (slot.octaveIndex(), received.getTuneOct (slot.octaveIndex())));
    }
    else
    {
        undoManager()->beginNewTransaction ("Receive Tune Scale");
        undoManager()->perform (
            new v58314_action::SetTuneScaleDataAction (slot.scaleIndex(), received.getTuneScale (slot.scaleIndex())));
    }
    return result;
}

int TransferCommands::sendTuning (int selection)
{
    return service().sendTuning (TuningSlot::fromPosition (selection), center().getLibraryData());
}

int TransferCommands::receiveUserData()
{
    UserData received;
    const int result = service().receiveUserData (received);
    if (result == 0)
    {
        undoManager()->beginNewTransaction ("Receive UserData");
        undoManager()->perform (new v58314_action::SetUserDataAction (received));
    }
    return result;
}

int TransferCommands::writeUserData()
{
    const int result = service().writeUserData (center().getUserData());
    if (result != declined)
        undoManager()->clearUndoHistory();
    return result;
}

int TransferCommands::transmitCurrentTuning (int selection)
{
    return service().sendCurrentTuning (TuningSlot::fromPosition (selection), center().getLibraryData());
}
} // namespace v58314_application
