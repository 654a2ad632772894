#pragma once

#include "commands/BackupStore.h"
#include "data/LibraryData.h"
#include "data/TuningSlot.h"
#include "data/UserUnitData.h"

#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_preferences
{
class PreferencesData;
}

namespace v58314_application
{
// The transfers with the synthesizer as the window and the command line both run them:
// the checks asked of the host, the backup of what a write replaces, the write, the
// read-back of a whole library and the texts that tell each outcome. It works on the
// data it is handed and changes nothing else: the window's commands put what it received
// into the working copy as undo steps, the command line writes it into files.
//
// Every process runs behind the communication manager's runner, which opens the ports
// (the communication dialog in the window, the progress line on the command line).
class TransferService
{
public:
    static constexpr int declined = -1;

    // What a whole library's read-back found.
    struct Verification
    {
        int readBackResult = 0;             // 0 when it was read back
        std::vector<int> differingPrograms; // slots 0..499
        bool tuningsMatch = true;
        bool favoritesMatch = true;
        bool wholeLibrary = true; // false: only the programs written were read back

        bool matches() const
        {
            return readBackResult == 0 && differingPrograms.empty() && tuningsMatch && favoritesMatch;
        }
        // The outcome as the user reads it (once it was read back).
        juce::String describe() const;
    };

    // What the program around the transfers decides and shows. Without a host of its
    // own, every transfer proceeds and a write without a backup is not made.
    class Host
    {
    public:
        virtual ~Host() = default;
        // Before every transfer (false: nothing happens).
        virtual bool mayTransfer() { return true; }
        // Before anything is written (false: nothing happens); userData for the user unit slots.
        virtual bool confirmWrite (bool userData)
        {
            juce::ignoreUnused (userData);
            return true;
        }
        // The backup could not be made, for the reason given: whether to write anyway.
        virtual bool writeWithoutBackup (const juce::String& reason)
        {
            juce::ignoreUnused (reason);
            return false;
        }
        // A whole library was written and read back (told also when everything matched).
        virtual void verified (const Verification& verification) { juce::ignoreUnused (verification); }
    };

    struct Settings
    {
        bool backUp = true;
        int keepCount = BackupStore::defaultKeepCount;
        bool verify = true;

        // "BackupBeforeWrite", "BackupKeepCount" and "VerifyAfterWrite", with their defaults.
        static Settings from (const v58314_preferences::PreferencesData& preferences);
    };

    TransferService (Host& host, Settings settings);

    // Each returns 0 on success, declined when the host said no (or a write found no
    // backup and was not wanted without one), otherwise the process's result code.
    int receiveLibrary (v58314_data::LibraryData& target);
    // Backup, write, and (with verify) read back: getVerification tells what came back.
    int writeLibrary (v58314_data::LibraryData& source);
    int receivePrograms (const std::vector<int>& slots, v58314_data::LibraryData& target);
    int writePrograms (const std::vector<int>& slots, v58314_data::LibraryData& source);
    // The same, and (with verify) those slots read back and compared: getVerification tells.
    int writeProgramsAndVerify (const std::vector<int>& slots, v58314_data::LibraryData& source);
    // The tuning of the slot into the same slot of `target`.
    int receiveTuning (v58314_data::TuningSlot slot, v58314_data::LibraryData& target);
    int sendTuning (v58314_data::TuningSlot slot, v58314_data::LibraryData& source);
    // The slot's tuning as the synthesizer's current tuning: it replaces no memory, so
    // it is asked for as a write but has no backup.
    int sendCurrentTuning (v58314_data::TuningSlot slot, v58314_data::LibraryData& source);
    int receiveUserData (v58314_data::UserData& target);
    int writeUserData (v58314_data::UserData& source);

    // The backup the last write kept (none when it kept none).
    juce::File getBackupFile() const { return backupFile; }
    // Why the last backup could not be made (empty when it was made or not wanted), and
    // the code of that failure: the receive's result, or the backup file's write result.
    juce::String getBackupFailure() const { return backupFailure; }
    int getBackupFailureCode() const { return backupFailureCode; }
    // What the last library write's read-back found; readBackResult is 0 and the rest
    // matches when no read-back was made.
    const Verification& getVerification() const { return verification; }
    bool wasVerified() const { return verifiedLast; }
    // The status and detail of a failed process, from its own texts or those of its code.
    juce::String getFailureStatus (int result) const;
    juce::String getFailureDetail (int result) const;

private:
    bool mayWrite (bool userData);
    bool backUp (const juce::String& what, const std::function<int (v58314_data::LibraryData&)>& receive);
    void verify (v58314_data::LibraryData& written);

    Host& host;
    Settings settings;
    juce::File backupFile;
    juce::String backupFailure;
    int backupFailureCode = 0;
    Verification verification;
    bool verifiedLast = false;
};
} // namespace v58314_application
