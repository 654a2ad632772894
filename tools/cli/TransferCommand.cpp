#include "TransferCommand.h"

#include "ArchiveCommand.h"
#include "SysExCommand.h"
#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "commands/TransferService.h"
#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"
#include "file/UserUnitFiles.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExCatalogue.h"

#include <cstring>
#include <iostream>
#include <unistd.h>

namespace brisane_cli
{
using namespace v58314_data;
using v58314_application::TransferService;

namespace
{
// Draws a one-line bar while a process runs, on a terminal only.
void drawProgress (float progress, bool ended)
{
    if (::isatty (STDERR_FILENO) == 0)
        return;
    const float shown = ended ? 1.0f : progress;
    const int width = 40;
    const int done = juce::jlimit (0, width, (int) (shown * width));
    std::cerr << "\r[" << std::string ((size_t) done, '#') << std::string ((size_t) (width - done), ' ') << "] "
              << juce::jlimit (0, 100, (int) (shown * 100)) << "%" << std::flush;
    if (ended)
        std::cerr << std::endl;
}

// Named ports (--in/--out), or a scan for the synthesizer.
bool choosePorts (juce::StringArray& args)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->setModelId (v58314_midi::ModelIdentity::brisane);
    const auto in = takeOption (args, "--in");
    const auto out = takeOption (args, "--out");
    if (in.isNotEmpty() || out.isNotEmpty())
    {
        devices->setManualPortSelection (in, out);
        return true;
    }
    devices->scanAndWait();
    return true;
}

int transferError (const CliOutput& out, int code, const TransferService& service)
{
    return out.fail (Failure::transfer, code, service.getFailureStatus (code), service.getFailureDetail (code));
}

// How a send ends, for a library and for programs alike: the backup that could not be
// kept (at its receive or at writing its file; the text tells which, as each is the text
// of its own code), the write's failure, the read-back's, or what was sent, where its
// backup went and what was read back. `replaced` names what the backup holds.
int reportSend (const CliOutput& out, TransferService& service, int r, const juce::String& what,
                const juce::String& sent, const juce::String& replaced, bool withTuningsAndFavorites)
{
    if (r == TransferService::declined)
    {
        const int code = service.getBackupFailureCode();
        const bool atWrite = service.getBackupFailure() == translate (file::getWriteErrorKey (code));
        return out.fail (atWrite ? Failure::write : Failure::transfer, code,
                         "no backup of " + replaced + " could be kept: " + service.getBackupFailure() +
                             "; nothing was sent (--no-backup sends without one)");
    }
    if (r != 0)
        return transferError (out, r, service);
    juce::String text = "sent " + what + "\n";
    const auto backupPath =
        service.getBackupFile() != juce::File() ? service.getBackupFile().getFullPathName() : juce::String();
    if (backupPath.isNotEmpty())
        text << "backup of what it replaced: " << backupPath << "\n";
    const auto& verification = service.getVerification();
    if (service.wasVerified() && verification.readBackResult != 0)
        return transferError (out, verification.readBackResult, service);
    juce::Array<juce::var> differing;
    for (int n : verification.differingPrograms)
        differing.add (n + 1);
    if (service.wasVerified())
        text << "read back: " << verification.describe() << "\n";
    auto result = CliOutput::object ({ { "sent", sent },
                                       { "backup", backupPath },
                                       { "verified", service.wasVerified() },
                                       { "differingPrograms", differing } });
    if (withTuningsAndFavorites)
    {
        result.getDynamicObject()->setProperty ("tuningsMatch", verification.tuningsMatch);
        result.getDynamicObject()->setProperty ("favoritesMatch", verification.favoritesMatch);
    }
    out.result (result, text);
    // What did not arrive as sent: the synthesizer did not take it as it should.
    return verification.matches() ? exitOk : exitSynthesizer;
}
} // namespace

int runProgramSend (juce::StringArray args, const CliOutput& out, const juce::String& what,
                    const std::function<int (TransferService&)>& write)
{
    auto settings = TransferService::Settings::from (*v58314_preferences::PreferencesData::readSaved());
    settings.backUp = !args.contains ("--no-backup");
    settings.verify = !args.contains ("--no-verify");
    args.removeString ("--no-backup");
    args.removeString ("--no-verify");
    choosePorts (args);
    if (!args.isEmpty())
        return out.usage ("unexpected " + args.joinIntoString (" "), "brisane-cli archive list --help");
    static v58314_midi::HeadlessProcessRunner runner;
    runner.onProgress = drawProgress;
    v58314_midi::MidiCommunicationManager::getInstance()->setRunner (&runner);
    TransferService::Host host;
    TransferService service (host, settings);
    return reportSend (out, service, write (service), what, what, "the programs on the synthesizer", false);
}

int runTransfer (const juce::String& command, juce::StringArray args, const CliOutput& out)
{
    choosePorts (args);
    // Every process of the command runs behind the progress line.
    static v58314_midi::HeadlessProcessRunner runner;
    runner.onProgress = drawProgress;
    v58314_midi::MidiCommunicationManager::getInstance()->setRunner (&runner);
    // The window's settings for backups (read, never written); nobody is asked, so a
    // write whose backup failed is not made.
    auto settings = TransferService::Settings::from (*v58314_preferences::PreferencesData::readSaved());
    TransferService::Host host;

    if (command == "receive")
    {
        // What is received goes into the archive too, unless asked not to.
        const bool toArchive = !args.contains ("--no-archive");
        args.removeString ("--no-archive");
        const bool hasArchive = args.contains ("--archive");
        const auto archivePath = takeOption (args, "--archive");
        if ((hasArchive && archivePath.isEmpty()) || args.size() != 1)
            return out.usage ("usage: receive [--in NAME --out NAME] OUT.brsnlib [--archive PATH | --no-archive]");
        LibraryData received;
        TransferService service (host, settings);
        if (const int r = service.receiveLibrary (received); r != 0)
            return transferError (out, r, service);
        const auto target = fileArgument (args[0]);
        if (const int w = v58314_file::LibraryFileWriter (received).write (target); w != 0)
            return out.writeError (w);
        juce::var archived;
        juce::String archiveLine;
        if (toArchive)
            archiveLine = addReceivedToArchive (archiveFileFor (archivePath), received, archived);
        out.result (CliOutput::object ({ { "written", target.getFullPathName() }, { "archive", archived } }),
                    "received the library into " + target.getFullPathName() + "\n" + archiveLine);
        return exitOk;
    }
    if (command == "send")
    {
        // Backup and read-back are on unless switched off here; how many backups are
        // kept is the window's setting.
        settings.backUp = !args.contains ("--no-backup");
        settings.verify = !args.contains ("--no-verify");
        args.removeString ("--no-backup");
        args.removeString ("--no-verify");
        if (args.size() != 1)
            return out.usage ("usage: send IN.brsnlib [--in NAME --out NAME] [--no-backup] [--no-verify]");
        LibraryData library;
        if (const int r = v58314_file::LibraryFileReader (library).read (fileArgument (args[0])); r != 0)
            return out.readError (r);

        TransferService service (host, settings);
        return reportSend (out, service, service.writeLibrary (library), args[0],
                           fileArgument (args[0]).getFullPathName(), "the synthesizer's memory", true);
    }
    if (command == "receive-programs")
    {
        // Numbered 1..500 as everywhere a user reads or types a slot.
        const auto parsed = parseSlotRanges (takeOption (args, "--slots"));
        if (args.size() != 1 || !parsed)
            return out.usage ("usage: receive-programs [PORTS] --slots 3,1,5-9 LIB.brsnlib (slots 1..500)");
        const auto& slots = *parsed;
        const auto file = fileArgument (args[0]);
        LibraryData library;
        if (const int r = v58314_file::LibraryFileReader (library).read (file); r != 0)
            return out.readError (r);
        LibraryData received;
        TransferService service (host, settings);
        if (const int r = service.receivePrograms (slots, received); r != 0)
            return transferError (out, r, service);
        for (int n : slots)
            library.getProgram (n) = received.getProgram (n);
        if (const int w = v58314_file::LibraryFileWriter (library).write (file); w != 0)
            return out.writeError (w);
        juce::Array<juce::var> numbers;
        for (int n : slots)
            numbers.add (n + 1);
        out.result (CliOutput::object ({ { "written", file.getFullPathName() }, { "slots", numbers } }),
                    "received " + juce::String ((int) slots.size()) + " programs into " + file.getFullPathName() +
                        "\n");
        return exitOk;
    }
    if (command == "receive-user")
    {
        if (!args.isEmpty())
            return out.usage ("usage: receive-user [--in NAME --out NAME] [--json]");
        UserData user;
        TransferService service (host, settings);
        if (const int r = service.receiveUserData (user); r != 0)
            return transferError (out, r, service);
        juce::Array<juce::var> slots;
        juce::String text;
        auto add = [&] (const char* module, int slot, const UserSlotData& record)
        {
            slots.add (CliOutput::object ({ { "module", module },
                                            { "slot", slot + 1 },
                                            { "state", record.getState() },
                                            { "name", record.getNameText() },
                                            { "version", record.getVersionText() },
                                            { "api", record.getApiText() } }));
            text << module << " " << (slot + 1) << ": "
                 << (record.getState() == 0 ? juce::String ("(empty)")
                                            : record.getNameText() + " " + record.getVersionText())
                 << "\n";
        };
        for (int s = 0; s < UserData::oscCount; ++s)
            add ("osc", s, user.getOsc (s));
        for (int s = 0; s < UserData::modFXCount; ++s)
            add ("modfx", s, user.getModFX (s));
        for (int s = 0; s < UserData::delFXCount; ++s)
            add ("delfx", s, user.getDelFX (s));
        for (int s = 0; s < UserData::revFXCount; ++s)
            add ("revfx", s, user.getRevFX (s));
        out.result (CliOutput::object ({ { "slots", slots } }), text);
        return exitOk;
    }
    if (command == "send-unit")
    {
        // MODULE:N, numbered from 1 as receive-user lists the slots.
        const auto slotText = takeOption (args, "--slot");
        const juce::StringArray modules{ "global", "modfx", "delfx", "revfx", "osc" };
        const int module = modules.indexOf (slotText.upToFirstOccurrenceOf (":", false, false));
        const auto numberText = slotText.fromFirstOccurrenceOf (":", false, false);
        const int number = numberText.containsOnly ("0123456789") ? numberText.getIntValue() : 0;
        const int slotCount = module == UserUnitHeader::moduleOsc     ? UserData::oscCount
                              : module == UserUnitHeader::moduleModFX ? UserData::modFXCount
                              : module == UserUnitHeader::moduleDelFX ? UserData::delFXCount
                              : module == UserUnitHeader::moduleRevFX ? UserData::revFXCount
                                                                      : 0;
        if (args.size() != 1 || slotCount == 0 || number < 1 || number > slotCount || numberText.isEmpty())
            return out.usage ("usage: send-unit PKG.brsnunit --slot osc:N|modfx:N|delfx:N|revfx:N "
                              "[--in NAME --out NAME] (osc 1..16, modfx 1..16, delfx 1..8, revfx 1..8)");
        const auto file = fileArgument (args[0]);
        UserUnitData unit;
        v58314_file::UserUnitFileReader reader (unit);
        if (const int r = reader.read (file); r != 0)
            return out.readError (r, reader.getStatus());
        if (const int r = v58314_file::checkUnitForSlot (unit, module); r != 0)
            return out.readError (r);

        // The other slots stay as the synthesizer has them: its slots are read first, and
        // only the one named is written.
        UserData user;
        TransferService service (host, settings);
        if (const int r = service.receiveUserData (user); r != 0)
            return transferError (out, r, service);
        const int slot = number - 1;
        const auto& block = unit.getBlock();
        if (module == UserUnitHeader::moduleOsc)
            user.getOsc (slot) = UserOscData (block);
        else if (module == UserUnitHeader::moduleModFX)
            user.getModFX (slot) = UserModFXData (block);
        else if (module == UserUnitHeader::moduleDelFX)
            user.getDelFX (slot) = UserDelFXData (block);
        else
            user.getRevFX (slot) = UserRevFXData (block);
        if (const int r = service.writeUserData (user); r != 0)
            return transferError (out, r, service);
        // Read back: the slot must now describe the unit as its header does.
        UserData after;
        if (const int r = service.receiveUserData (after); r != 0)
            return transferError (out, r, service);
        const auto& written = module == UserUnitHeader::moduleOsc     ? (const UserSlotData&) after.getOsc (slot)
                              : module == UserUnitHeader::moduleModFX ? (const UserSlotData&) after.getModFX (slot)
                              : module == UserUnitHeader::moduleDelFX ? (const UserSlotData&) after.getDelFX (slot)
                                                                      : (const UserSlotData&) after.getRevFX (slot);
        const bool verified =
            std::memcmp (written.getSummary().data(), block.getData(), written.getSummary().size()) == 0;
        const auto name = UserUnitHeader::getName (static_cast<const juce::uint8*> (block.getData()));
        out.result (
            CliOutput::object ({ { "sent", file.getFullPathName() },
                                 { "module", modules[module] },
                                 { "slot", number },
                                 { "name", name },
                                 { "bytes", (juce::int64) block.getSize() },
                                 { "verified", verified } }),
            "sent " + name + " (" + juce::String ((juce::int64) block.getSize()) + " bytes) into " + modules[module] +
                " " + juce::String (number) + "\n" +
                (verified ? "read back: the slot holds it\n" : "read back: the slot does not hold it as sent\n"));
        // What did not arrive as sent: the synthesizer did not take it as it should.
        return verified ? exitOk : exitSynthesizer;
    }
    return out.usage ("unknown transfer " + command);
}
} // namespace brisane_cli
