#pragma once

#include <functional>
#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_data
{
class LibraryData;
class ProgramData;
} // namespace v58314_data

namespace v58314_application
{
// What the transfer commands do below their dialogs: each launches its process
// through the communication manager and, on result 0 only, installs what was
// received as one named undo transaction. They return the launch result (0 on
// success). The write warning and the driver check are asked through the two hooks;
// without them every command proceeds.
struct TransferCommands
{
    static int receiveLibrary();
    static int writeLibrary();
    static int receiveSelectedPrograms();
    static int writeSelectedPrograms();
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

    // Asked before anything is written to the synthesizer (false: do nothing).
    static inline std::function<bool (bool userData)> confirmWrite;
    // Asked before every transfer (false: do nothing).
    static inline std::function<bool()> driverCheck;

    // Before a library, programs or a tuning are written, what they overwrite is received
    // and kept as a backup (preference "BackupBeforeWrite", on by default; the newest
    // "BackupKeepCount" are kept). When that fails this is asked whether to write anyway,
    // with the reason; without it nothing is written.
    static inline std::function<bool (const juce::String& reason)> writeWithoutBackup;
    // After a whole library was written and read back (preference "VerifyAfterWrite", on by
    // default): the program slots (0..499) that differ, and whether the tunings and the
    // favorites came back the same. Told also when everything matched.
    static inline std::function<void (const std::vector<int>& differingPrograms, bool othersMatch)> reportVerification;

    // A whole library came from the synthesizer (told before it replaces the window's), so
    // that the archive keeps a history of the synthesizer's memory.
    static inline std::function<void (const v58314_data::LibraryData& received)> libraryReceived;

    static constexpr int declined = -1;
};
} // namespace v58314_application
