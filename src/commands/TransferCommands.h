#pragma once

#include "commands/TransferService.h"

#include <functional>
#include <juce_core/juce_core.h>
#include <map>
#include <vector>

namespace v58314_data
{
class LibraryData;
class ProgramData;
} // namespace v58314_data

namespace v58314_application
{
// The window's transfer commands: each runs its transfer through the transfer service,
// with the working copy as its data, and on result 0 only installs what was received as
// one named undo transaction. They return the service's result (0 on success, declined
// when the host or the user said no).
struct TransferCommands
{
    static int receiveLibrary();
    static int writeLibrary();
    static int receiveSelectedPrograms();
    static int writeSelectedPrograms();
    // Programs from elsewhere (a list of the archive) into their slots of the synthesizer:
    // the backup before, the write, and the read-back of those slots; the library stays.
    static int writeProgramsToSlots (const std::map<int, v58314_data::ProgramData>& programs);
    // Selection index 0..5: user octave 1..6; 6..11: user scale 1..6.
    static int receiveTuning (int selectionIndex);
    static int sendTuning (int selectionIndex);
    static int receiveUserData();
    // Clears the undo history whatever the result: the slots changed in place.
    static int writeUserData();
    // Receives the synthesizer's program of a slot into `program` only, for a comparison:
    // the library stays as it is.
    static int receiveProgramCopy (int slot, v58314_data::ProgramData& program);
    // Sends the library's tuning of the selection to the synthesizer's current tuning.
    static int transmitCurrentTuning (int selectionIndex);

    // The window's checks and reports around a transfer (TransferGuards installs them at
    // start-up). Without a host every transfer proceeds and no write goes ahead when its
    // backup fails. Backup and read-back follow the preferences.
    static inline TransferService::Host* host = nullptr;

    // A whole library came from the synthesizer (told before it replaces the window's), so
    // that the archive keeps a history of the synthesizer's memory (set by the archive session).
    static inline std::function<void (const v58314_data::LibraryData& received)> libraryReceived;

    static constexpr int declined = TransferService::declined;
};
} // namespace v58314_application
