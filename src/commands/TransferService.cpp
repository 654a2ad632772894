#include "commands/TransferService.h"

#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "file/FileReaderWriter.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationResult.h"

#include <cstring>

namespace v58314_application
{
using namespace v58314_data;

namespace
{
v58314_midi::MidiCommunicationManager& communication() { return *v58314_midi::MidiCommunicationManager::getInstance(); }
} // namespace

juce::String TransferService::Verification::describe() const
{
    if (differingPrograms.empty() && tuningsMatch && favoritesMatch)
        return translate (wholeLibrary ? "VerifyAllMatch" : "VerifyProgramsMatch");
    juce::StringArray numbers;
    for (int n : differingPrograms)
        numbers.add (juce::String (n + 1));
    juce::String message;
    if (!differingPrograms.empty())
        message << translate ("VerifyProgramsDiffer").replace ("%1", numbers.joinIntoString (", "));
    if (!tuningsMatch || !favoritesMatch)
        message << (message.isEmpty() ? "" : "\n") << translate ("VerifyOthersDiffer");
    return message;
}

TransferService::Settings TransferService::Settings::from (const v58314_preferences::PreferencesData& preferences)
{
    Settings s;
    s.backUp = preferences.getBool ("BackupBeforeWrite", true);
    s.keepCount = preferences.getInt ("BackupKeepCount", BackupStore::defaultKeepCount);
    s.verify = preferences.getBool ("VerifyAfterWrite", true);
    return s;
}

TransferService::TransferService (Host& h, Settings s)
    : host (h)
    , settings (s)
{
}

bool TransferService::mayWrite (bool userData) { return host.confirmWrite (userData) && host.mayTransfer(); }

// Receives what a write will overwrite and keeps it as a backup. False when the write
// must not go ahead: the receive was cancelled, or the backup failed and writing anyway
// was not wanted.
bool TransferService::backUp (const juce::String& what, const std::function<int (LibraryData&)>& receive)
{
    backupFile = juce::File();
    backupFailure.clear();
    backupFailureCode = 0;
    if (!settings.backUp)
        return true;
    LibraryData backup;
    backup.initialize();
    const int received = receive (backup);
    if (received == midi::resultCanceled)
        return false;
    if (received != 0)
    {
        backupFailureCode = received;
        backupFailure = midi::getResultStatusText (received);
    }
    else if (const int w =
                 BackupStore::save (backup, what, juce::Time::getCurrentTime(), settings.keepCount, &backupFile);
             w != 0)
    {
        backupFailureCode = w;
        backupFailure = translate (file::getWriteErrorKey (w));
    }
    else
        return true;
    backupFile = juce::File();
    return host.writeWithoutBackup (backupFailure);
}

// Reads the whole library back after it was written and compares.
void TransferService::verify (LibraryData& written)
{
    verification = {};
    verifiedLast = false;
    if (!settings.verify)
        return;
    verifiedLast = true;
    LibraryData back;
    verification.readBackResult = communication().receiveLibrary (back);
    if (verification.readBackResult != 0)
        return; // the receive reported its own failure
    verification.differingPrograms = BackupStore::differingPrograms (written, back);
    verification.favoritesMatch = written.getFavorites() == back.getFavorites();
    for (int s = 0; s < LibraryData::tuneCount; ++s)
        verification.tuningsMatch = verification.tuningsMatch &&
                                    written.getTuneScale (s).getDigest() == back.getTuneScale (s).getDigest() &&
                                    written.getTuneOct (s).getDigest() == back.getTuneOct (s).getDigest();
    host.verified (verification);
}

int TransferService::receiveLibrary (LibraryData& target)
{
    if (!host.mayTransfer())
        return declined;
    return communication().receiveLibrary (target);
}

int TransferService::writeLibrary (LibraryData& source)
{
    verification = {};
    verifiedLast = false;
    if (!mayWrite (false))
        return declined;
    if (!backUp ("All Programs", [] (LibraryData& backup) { return communication().receiveLibrary (backup); }))
        return declined;
    const int result = communication().writeLibrary (source);
    if (result == 0)
        verify (source);
    return result;
}

int TransferService::receivePrograms (const std::vector<int>& slots, LibraryData& target)
{
    if (!host.mayTransfer())
        return declined;
    return communication().receiveSelectedPrograms (slots, target);
}

int TransferService::writePrograms (const std::vector<int>& slots, LibraryData& source)
{
    if (!mayWrite (false))
        return declined;
    if (!backUp (BackupStore::describePrograms (slots),
                 [&slots] (LibraryData& backup) { return communication().receiveSelectedPrograms (slots, backup); }))
        return declined;
    return communication().writeSelectedPrograms (slots, source);
}

int TransferService::writeProgramsAndVerify (const std::vector<int>& slots, LibraryData& source)
{
    verification = {};
    verifiedLast = false;
    const int result = writePrograms (slots, source);
    if (result != 0 || !settings.verify)
        return result;
    verifiedLast = true;
    verification.wholeLibrary = false;
    LibraryData back;
    verification.readBackResult = communication().receiveSelectedPrograms (slots, back);
    if (verification.readBackResult != 0)
        return result; // the receive reported its own failure
    for (int slot : slots)
        if (std::memcmp (back.getProgram (slot).getBytes(), source.getProgram (slot).getBytes(), ProgramData::size) !=
            0)
            verification.differingPrograms.push_back (slot);
    host.verified (verification);
    return result;
}

int TransferService::receiveTuning (TuningSlot slot, LibraryData& target)
{
    if (!host.mayTransfer())
        return declined;
    if (slot.isOctave())
        return communication().receiveTuneOct (slot.octaveIndex(), target.getTuneOct (slot.octaveIndex()));
    return communication().receiveTuneScale (slot.scaleIndex(), target.getTuneScale (slot.scaleIndex()));
}

int TransferService::sendTuning (TuningSlot slot, LibraryData& source)
{
    if (!mayWrite (false))
        return declined;
    const int s = slot.index();
    if (slot.isOctave())
    {
        if (!backUp ("User Octave " + juce::String (s + 1),
                     [s] (LibraryData& backup) { return communication().receiveTuneOct (s, backup.getTuneOct (s)); }))
            return declined;
        return communication().transmitTuneOct (s, source.getTuneOct (s));
    }
    if (!backUp ("User Scale " + juce::String (s + 1),
                 [s] (LibraryData& backup) { return communication().receiveTuneScale (s, backup.getTuneScale (s)); }))
        return declined;
    return communication().transmitTuneScale (s, source.getTuneScale (s));
}

int TransferService::sendCurrentTuning (TuningSlot slot, LibraryData& source)
{
    if (!mayWrite (false))
        return declined;
    if (slot.isOctave())
        communication().sendCurrentTuneOct (source.getTuneOct (slot.octaveIndex()));
    else
        communication().sendCurrentTuneScale (source.getTuneScale (slot.scaleIndex()));
    return 0;
}

int TransferService::receiveUserData (UserData& target)
{
    if (!host.mayTransfer())
        return declined;
    return communication().receiveUserData (target);
}

int TransferService::writeUserData (UserData& source)
{
    if (!mayWrite (true))
        return declined;
    return communication().writeUserData (source);
}

juce::String TransferService::getFailureStatus (int result) const
{
    const auto status = communication().getLastStatus();
    return status.isNotEmpty() ? status : midi::getResultStatusText (result);
}

juce::String TransferService::getFailureDetail (int) const { return communication().getLastDetail(); }
} // namespace v58314_application
