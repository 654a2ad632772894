// brisane-cli: the librarian's files from the command line, for users and scripts.
#include "ArchiveCommand.h"
#include "CliOutput.h"
#include "InfoCommand.h"
#include "ListToolsCommand.h"
#include "SimulateCommand.h"
#include "SysExCommand.h"
#include "TransferCommand.h"
#include "WatchCommand.h"
#include "action/SetTuneEditAction.h"
#include "base/CVTXResource.h"
#include "base/Utf8Text.h"
#include "commands/FileAccessProcessor.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"
#include "file/LibraryFile.h"
#include "file/ScalaFiles.h"
#include "file/ToneBenchImport.h"
#include "file/UserUnitFiles.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExCatalogue.h"
#include "midi/simulator/SimulatedDeviceSetup.h"

#include <cstring>
#include <iostream>
#include <juce_events/juce_events.h>
#include <optional>

using namespace brisane_cli;
using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Printed by main for --help and by usageError after the message on stderr. The text starts
// straight after the opening parenthesis and ends in a newline, so it is written as it stands. A
// command added to main's dispatch needs its lines here and an entry in commandHelp.
const char* const usage = R"(usage: brisane-cli COMMAND [ARGUMENTS] [--json]

Commands:
  info FILE                      what a file holds (.brsnlib, .brsnprog, .brsntuns, .brsntuno,
                                 .brsnpreset, .ibrsnpreset, .brsn_all, .brsnunit, .slvnunit)
  new OUT.brsnlib                write an initialized library
  convert IN.brsn_all OUT.brsnlib
                                 import a ToneBench library file into a new library file
  scala-import LIB --slot scale:N|octave:N --scl FILE [--kbm FILE] [-o OUT]
                                 import a Scala scale (shaped by a keyboard map if given) into
                                 user scale or user octave N (1..6) of LIB; writes OUT, else LIB
  scala-export LIB --slot scale:N|octave:N OUT.scl
                                 export user scale or octave N as OUT.scl and OUT.kbm
  compare A B                    how two programs differ (A and B: program files or LIB:SLOT, 1..500)
  duplicates LIB                 the groups of programs in LIB that are the same sound
  names LIB [--csv] [-o OUT]     the program names with their slot numbers, as text or CSV
  unit-check FILE [--module osc|modfx|delfx|revfx]
                                 read a user unit package; with --module, check it fits that slot kind
  export-syx LIB OUT.syx [--slots 1,5-9] [--mid] [--each]
                                 write the programs (1..500; all: the whole library with its
                                 tunings) as SysEx dumps in a .syx or, with --mid, a MIDI file
  import-syx IN.syx|IN.mid OUT.brsnlib [--into LIB] [--at SLOT]
                                 read the dumps of a SysEx or MIDI file into a library file
  ports [--watch]                list the MIDI inputs and outputs and search them for the brisane;
                                 with --watch, go on printing port changes until interrupted
  receive [PORTS] OUT.brsnlib    receive the whole library from the brisane into a new file
  send IN.brsnlib [PORTS] [--no-backup] [--no-verify]
                                 send a library file to the brisane, after keeping a backup of
                                 what it replaces; then read it back and compare
  receive-programs [PORTS] --slots 3,1,5-9 LIB.brsnlib
                                 receive those programs (1..500) into that library file
  receive-user [PORTS]           list the user unit slots of the brisane
  send-unit PKG --slot osc:N|modfx:N|delfx:N|revfx:N [PORTS]
                                 write a user unit package into that user slot of the brisane
  simulate [LIB.brsnlib] [--name NAME] [--simulated-fault=NAME[:K]]...
                                 the simulated brisane on ALSA sequencer ports "NAME IN" and
                                 "NAME OUT", for any program to use, until interrupted
  archive add|search|show|tag|set|export|duplicates|stats|snapshot|merge ...
                                 the sound archive of every sound added to it
                                 (brisane-cli archive --help tells more)
  PORTS is --in NAME --out NAME; without it the ports are searched.

Options:
  --json                         results and errors as JSON on standard output
  --simulated-device[=LIB.brsnlib]
                                 add a simulated brisane on in-process ports (its memory from LIB)
  --simulated-fault=NAME[:K]     make it misbehave: silent-from, nak-at, truncate-at, forget-at,
                                 wrong-device, noise, clock-bytes, split, latency-ms, din-speed
  --simulated-device-after=SECONDS
                                 plug the simulated brisane in only that many seconds after start
  --simulated-device-detach-after=SECONDS
                                 pull the simulated brisane out that many seconds after start
  --simulated-device-out=LIB.brsnlib
                                 write the simulated brisane's memory to a library file at the end
  --help                         this text; COMMAND --help tells more about one command

Exit status: 0 on success, 1 on wrong usage, 2 when a file cannot be read or written,
3 when no brisane is connected, 4 when it answered wrongly or not at all, 5 when the
sound archive is unavailable (man brisane-cli tells more).
)";

// What "brisane-cli COMMAND --help" prints: the synopsis, then what the command does.
struct CommandHelp
{
    // Compared with the first argument as typed, so the spelling and the case must be those of
    // main's dispatch.
    const char* name;
    // A complete text ending in a newline. main prints it unchanged and adds its own note on the
    // simulated-device switches, except for "simulate", whose text covers the switches it takes.
    const char* text;
};

// Searched from front to back by findCommandHelp. "archive" has no entry because main asks
// archiveHelp for its text. The "simulate" text needs the R"~( ... )~" delimiter: it contains a
// closing parenthesis followed directly by a quote, which would end a plain raw string in the
// middle of the sentence.
const CommandHelp commandHelp[] = {
    { "info", R"(usage: brisane-cli info FILE [--json]

Prints what a file holds: the programs, favorites and tunings of a library, a program,
a user scale or octave, a preset package and its information, a ToneBench library, or a
user unit package with its manifest. The kind follows from the extension (.brsnlib,
.brsnprog, .brsntuns, .brsntuno, .brsnpreset, .ibrsnpreset, .brsn_all, .brsnunit, .slvnunit).
)" },
    { "new", R"(usage: brisane-cli new OUT.brsnlib [--json]

Writes an initialized library: 500 initialized programs, empty favorites and the default
user scales and octaves. An existing file is replaced only once the new one is complete.
)" },
    { "convert", R"(usage: brisane-cli convert IN.brsn_all OUT.brsnlib [--json]

Imports a ToneBench library file (programs with their texts and the favorites) and writes it
as a new library file.
)" },
    { "scala-import",
      R"(usage: brisane-cli scala-import LIB --slot scale:N|octave:N --scl FILE [--kbm FILE] [-o OUT] [--json]

Imports a Scala scale into user scale N or user octave N (N = 1..6) of the library LIB,
shaped by the keyboard map when --kbm is given. Writes OUT when -o is given, else LIB.
)" },
    { "scala-export", R"(usage: brisane-cli scala-export LIB --slot scale:N|octave:N OUT.scl [--json]

Exports user scale N or user octave N (N = 1..6) of the library LIB as the Scala scale
OUT.scl and the keyboard map beside it (OUT.kbm).
)" },
    { "compare", R"(usage: brisane-cli compare A B [--json]

Shows how two programs differ: their names and list parameters side by side, then for each
part of the record (header, name, sound parameters, footer, sequence) whether it differs
and at which byte offsets, with both values. A and B are program files (.brsnprog) or a
library's slot written LIB.brsnlib:SLOT, SLOT 1..500 as the program list numbers them.
)" },
    { "duplicates", R"(usage: brisane-cli duplicates LIB [--json]

Lists the groups of programs in the library LIB that are the same sound: the same record
apart from the name. Slots are numbered 1..500.
)" },
    { "names", R"(usage: brisane-cli names LIB [--csv] [-o OUT] [--json]

Prints the program names of the library LIB with their slot numbers (1..500), one per line,
or as CSV (UTF-8) with the list's columns. With -o the list is written to OUT instead.
)" },
    { "unit-check", R"(usage: brisane-cli unit-check FILE [--module osc|modfx|delfx|revfx] [--json]

Reads a user unit package (.brsnunit or .slvnunit) and prints its unit. With --module, also
checks that the unit fits a slot of that kind; exit status 2 when it does not.
)" },
    { "export-syx", R"(usage: brisane-cli export-syx LIB OUT.syx [--slots 1,5-9] [--mid] [--each] [--json]

Writes program dumps of the library LIB as a SysEx file: the same messages a send writes,
in slot order, each complete from F0 to F7. --slots lists programs as the program list
numbers them (1..500, ranges with "-"); without it the whole library goes out, its user
scales and octaves after the programs. --mid writes a standard MIDI file (format 0) with
the messages as SysEx events instead. --each makes OUT a folder with one file per program,
named "NNN Name.syx".
)" },
    { "import-syx", R"(usage: brisane-cli import-syx IN.syx|IN.mid OUT.brsnlib [--into LIB] [--at SLOT] [--json]

Reads the brisane dumps of a SysEx file or a standard MIDI file and writes a library file.
A dump of the whole memory becomes the library; program dumps go into the slots from SLOT
on (1..500, default 1) in file order, into LIB when --into is given, else into an
initialized library; user scale and octave dumps go into their slots. Messages of other
devices, incomplete or damaged ones are skipped and reported with their byte offsets.
)" },
    { "ports", R"(usage: brisane-cli ports [--watch] [--json]

Lists the MIDI inputs and outputs and searches them for the brisane. With --watch it goes
on: every port that appears or disappears and every change of the connection to the
brisane is printed as it happens (with --json one object a line: "ports", "added",
"removed" and "connection" events), until SIGINT (Ctrl+C) or SIGTERM ends it.
)" },
    { "receive",
      R"(usage: brisane-cli receive [--in NAME --out NAME] OUT.brsnlib [--archive PATH | --no-archive] [--json]

Receives the whole library (programs, favorites, user scales and octaves) from the brisane
and writes it to a new library file. Without --in and --out the ports are searched. The
library also goes into the sound archive (--archive PATH, $BRISANE_ARCHIVE, or the user's
own), as a history of the brisane's memory; --no-archive leaves the archive alone. An
archive that cannot be used is reported and fails nothing else.
)" },
    { "send", R"(usage: brisane-cli send IN.brsnlib [--in NAME --out NAME] [--no-backup] [--no-verify] [--json]

Sends a library file to the brisane, replacing its programs, favorites and tunings.
Without --in and --out the ports are searched. First the memory the send replaces is
received and kept as a dated library in $XDG_DATA_HOME/brisane-librarian/backups (the
newest 50 stay); when that fails nothing is sent, unless --no-backup. Afterwards the
library is read back and the programs that differ are listed (exit status 4), unless
--no-verify.
)" },
    { "receive-programs",
      R"(usage: brisane-cli receive-programs [--in NAME --out NAME] --slots 3,1,5-9 LIB.brsnlib [--json]

Receives the listed programs (1..500 as the program list numbers them, ranges with "-")
from the brisane into the same slots of the library file LIB.brsnlib. Without --in and
--out the ports are searched.
)" },
    { "simulate",
      R"~(usage: brisane-cli simulate [LIB.brsnlib] [--name NAME] [--simulated-fault=NAME[:K]]...
                         [--simulated-device-out=OUT.brsnlib] [--json]

Opens the simulated brisane as an ALSA sequencer client named NAME (default "brisane
(simulated)") with two ports: "NAME IN", its MIDI IN, which other programs write to, and
"NAME OUT", its MIDI OUT, on which it answers. The librarian, a sequencer or any other tool
can then be tried against a synthesizer that is not there. Its memory is taken from LIB
when given (else it is initialized), and the faults of --simulated-fault make it misbehave
as with --simulated-device (each switch may be given more than once). It prints one line
when ready, with its client number and ports (with --json one object: "event" "ready",
"client", "input", "inputPort", "output", "outputPort"), and answers until SIGINT (Ctrl+C)
or SIGTERM; then it writes its memory to OUT.brsnlib when --simulated-device-out is given,
prints "stopped" (an object with "event" "stopped") and exits with status 0. Without an
ALSA sequencer (/dev/snd/seq) it exits with status 3.
)~" },
    { "send-unit", R"(usage: brisane-cli send-unit PKG.brsnunit --slot osc:N|modfx:N|delfx:N|revfx:N
                          [--in NAME --out NAME] [--json]

Writes the user unit of a package (.brsnunit or .slvnunit) into one user slot of the
brisane: oscillators 1..16, modulation effects 1..16, delay and reverb effects 1..8. The
unit's module must be the slot's. The other slots stay as they are on the brisane. Without
--in and --out the ports are searched.
)" },
    { "receive-user", R"(usage: brisane-cli receive-user [--in NAME --out NAME] [--json]

Lists the user unit slots of the brisane: the oscillators and the modulation, delay and
reverb effects. Without --in and --out the ports are searched.
)" },
};

// Returns the literal from commandHelp, which lives as long as the program, or null for a word
// without an entry. main takes null as the sign to print the general usage instead, so
// "brisane-cli --help" ends up there too: its first word is "--help" itself.
const char* findCommandHelp (const juce::String& command)
{
    for (auto& help : commandHelp)
        if (command == help.name)
            return help.text;
    return nullptr;
}

// Wrong usage: the message and the usage text on stderr, or the JSON failure.
int usageError (const CliOutput& out, const juce::String& message)
{
    // With --json the long usage text is left out, because standard output must hold only what a
    // JSON reader can parse; the exit status is then the one out.usage gives.
    if (out.isJson())
        return out.usage (message);
    std::cerr << "brisane-cli: " << message.toStdString() << "\n" << usage;
    return exitUsage;
}

// "scale:N" or "octave:N" (N = 1..6) as a tuning slot.
std::optional<TuningSlot> parseSlot (const juce::String& slot)
{
    // "octave:3" splits into "octave" and "3" and becomes octave (2), as slots count from 1 for
    // the user and from 0 inside. Without a colon the number part is empty, which reads as 0 and
    // is refused below.
    const auto kind = slot.upToFirstOccurrenceOf (":", false, false);
    const auto numberText = slot.fromFirstOccurrenceOf (":", false, false);
    const int n = numberText.getIntValue();
    // The digit test is needed because getIntValue stops at the first other character: "3x" would
    // pass as 3. An empty number passes the digit test but gives 0 and fails n < 1. The one upper
    // bound, scaleCount, serves for scales and octaves alike.
    if (!numberText.containsOnly ("0123456789") || n < 1 || n > TuningSlot::scaleCount)
        return std::nullopt;
    if (kind == "scale")
        return TuningSlot::scale (n - 1);
    if (kind == "octave")
        return TuningSlot::octave (n - 1);
    // Reached with a good number but another word before the colon, such as "tuning:2". The
    // callers turn the empty optional into a usage error, so they need not tell a missing slot
    // from a malformed one.
    return std::nullopt;
}

// A LibraryData as constructed already is the initialized library, so it goes to the writer
// without being filled first.
int runNew (const juce::StringArray& args, const CliOutput& out)
{
    if (args.size() != 1)
        return usageError (out, "new needs one output file");
    LibraryData library;
    const auto file = fileArgument (args[0]);
    // Readers and writers here return 0 on success, else a result code, which out turns into the
    // message and the exit status.
    if (const int r = LibraryFileWriter (library).write (file); r != 0)
        return out.writeError (r);
    out.result (CliOutput::object ({ { "written", file.getFullPathName() } }),
                "wrote " + file.getFullPathName() + "\n");
    return exitOk;
}

// Goes through a LibraryData of its own: the import fills it and the writer saves it. The target
// is touched only after the import has succeeded, so an unreadable input leaves an existing output
// file as it was.
int runConvert (const juce::StringArray& args, const CliOutput& out)
{
    if (args.size() != 2)
        return usageError (out, "convert needs an input and an output file");
    LibraryData library;
    if (const int r = ToneBenchLibraryDataImporter (library).read (fileArgument (args[0])); r != 0)
        return out.readError (r);
    const auto target = fileArgument (args[1]);
    if (const int r = LibraryFileWriter (library).write (target); r != 0)
        return out.writeError (r);
    out.result (CliOutput::object ({ { "written", target.getFullPathName() } }),
                "wrote " + target.getFullPathName() + "\n");
    return exitOk;
}

// Unlike the other file commands in this file, it works on the library held by DataCenter, because
// FileAccessProcessor is handed neither a library nor a slot and works on the shared data and the
// current selection.
int runScalaImport (juce::StringArray args, const CliOutput& out)
{
    const auto slot = takeOption (args, "--slot");
    const auto scl = takeOption (args, "--scl");
    const auto kbm = takeOption (args, "--kbm");
    const auto output = takeOption (args, "-o");
    const auto tuningSlot = parseSlot (slot);
    // The options are taken out before the count, so exactly LIB must remain. A missing --slot
    // shows up here as a tuningSlot without a value, as does a number outside 1..6.
    if (args.size() != 1 || scl.isEmpty() || !tuningSlot)
        return usageError (out, "scala-import needs LIB, --slot scale:N|octave:N (N = 1..6) and --scl FILE");

    const auto libraryFile = fileArgument (args[0]);
    // A reference and not a copy: the imports below change this shared object, and the writer at
    // the end must save the changed one.
    auto& library = DataCenter::getInstance()->getLibraryData();
    if (const int r = LibraryFileReader (library).read (libraryFile); r != 0)
        return out.readError (r);

    // The same steps as the tuning page: select the slot, import the map, then the scale.
    SelectedTuning::select (*tuningSlot);
    // SelectedTuning says which kind of tuning is meant; the current scale or octave object must
    // also be moved to the same slot, each with its own zero-based index. "octave:2" selects
    // octave index 1.
    if (tuningSlot->isScale())
        CurrentTuneScaleData::getInstance()->selectSlot (tuningSlot->scaleIndex());
    else
        CurrentTuneOctData::getInstance()->selectSlot (tuningSlot->octaveIndex());
    v58314_application::FileAccessProcessor files;
    // The map goes first because it shapes the scale that is imported after it. Without --kbm this
    // step is skipped and the scale import works with what the selected slot provides.
    if (kbm.isNotEmpty())
        if (const int r = files.importScalaMap (fileArgument (kbm)); r != 0)
            return out.readError (r, files.getReadDetail());
    // A failure here returns before anything is written, so LIB on disk keeps its old tuning even
    // when the map had already been imported into memory.
    if (const int r = files.importScalaScale (fileArgument (scl)); r != 0)
        return out.readError (r, files.getReadDetail());

    // Without -o the library that was read is itself the target and is replaced.
    const auto target = output.isNotEmpty() ? fileArgument (output) : libraryFile;
    if (const int r = LibraryFileWriter (library).write (target); r != 0)
        return out.writeError (r);
    out.result (CliOutput::object ({ { "written", target.getFullPathName() }, { "slot", slot } }),
                "imported " + scl + " into " + slot + ", wrote " + target.getFullPathName() + "\n");
    return exitOk;
}

// Reads LIB into a local library and only writes the two Scala files, so neither LIB nor the
// shared data changes.
int runScalaExport (const juce::StringArray& args, const CliOutput& out)
{
    // takeOption works on the array it is given, and args is const here; the copy is what is left
    // for LIB and OUT.scl.
    auto rest = args;
    const auto slot = takeOption (rest, "--slot");
    const auto tuningSlot = parseSlot (slot);
    if (rest.size() != 2 || !tuningSlot)
        return usageError (out, "scala-export needs LIB, --slot scale:N|octave:N (N = 1..6) and OUT.scl");

    LibraryData library;
    if (const int r = LibraryFileReader (library).read (fileArgument (rest[0])); r != 0)
        return out.readError (r);
    const auto scl = fileArgument (rest[1]);
    // The map's name follows from the scale's: "just.scl" gives "just.kbm" in the same folder.
    const auto kbm = scl.withFileExtension ("kbm");
    int result = 0;
    // Scales and octaves have separate writer classes, but the steps are the same: the scale file
    // first, then the map. The map is written only if the scale was, and the first failure is the
    // one reported. When the map fails, the scale file already written stays.
    if (tuningSlot->isScale())
    {
        ScaleScalaFileWriter writer (library.getTuneScale (tuningSlot->scaleIndex()));
        result = writer.write (scl);
        if (result == 0)
            result = writer.writeMap (kbm);
    }
    else
    {
        OctScalaFileWriter writer (library.getTuneOct (tuningSlot->octaveIndex()));
        result = writer.write (scl);
        if (result == 0)
            result = writer.writeMap (kbm);
    }
    if (result != 0)
        return out.writeError (result);
    out.result (CliOutput::object (
                    { { "written", scl.getFullPathName() }, { "map", kbm.getFullPathName() }, { "slot", slot } }),
                "wrote " + scl.getFullPathName() + " and " + kbm.getFullPathName() + "\n");
    return exitOk;
}

// The simulated synthesizer, when the switches ask for one; it must outlive the device manager.
std::unique_ptr<v58314_midi::SimulatedDeviceSetup> simulated;
// Filled by attachSimulatedDevice and read at the end of main. Empty means that the simulated
// memory is not saved.
juce::String simulatedOut; // "--simulated-device-out=LIB"

// Takes the simulated-device switches out of the arguments and attaches the device;
// a wrong switch or an unreadable library ends the command with its exit status.
int attachSimulatedDevice (juce::StringArray& args, const CliOutput& out)
{
    // Tells two failures apart: a nonzero readResult is a library that could not be read, with
    // text as its detail; text alone is a wrong switch.
    v58314_midi::SimulatedDeviceSetup::Problem problem;
    simulated = v58314_midi::SimulatedDeviceSetup::attach (
        args, [] (const juce::File& file, LibraryData& library) { return LibraryFileReader (library).read (file); },
        problem);
    // Tested before the text, because a read failure can carry text as well and would otherwise be
    // reported as wrong usage.
    if (problem.readResult != 0)
        return out.readError (problem.readResult, problem.text);
    if (problem.text.isNotEmpty())
        return usageError (out, problem.text);
    // Runs backwards because remove shifts the later elements down; going forwards, the argument
    // after a removed one would be skipped. It also means that with two --simulated-device-out
    // switches left in the array the first on the command line wins, since it is assigned last.
    // Afterwards no such switch is left for the commands to count as a file name.
    for (int i = args.size(); --i >= 0;)
        if (args[i].startsWith ("--simulated-"))
        {
            if (args[i].startsWith ("--simulated-device-out="))
                simulatedOut = args[i].fromFirstOccurrenceOf ("=", false, false);
            args.remove (i);
        }
    return exitOk;
}

// Two modes: with --watch alone it hands over to runPortsWatch, otherwise it scans once and prints
// the lists. Finding no brisane is a result here and not an error, so the status is still exitOk
// and "found" carries the answer.
int runPorts (const juce::StringArray& args, const CliOutput& out)
{
    if (args.size() == 1 && args[0] == "--watch")
        return runPortsWatch (out);
    if (!args.isEmpty())
        return usageError (out, "ports takes no arguments but --watch");
    auto* manager = midi::MidiDeviceManager::getInstance();
    // Set before the scan, so that the search already knows which model it is looking for.
    manager->setModelId (v58314_midi::ModelIdentity::brisane);

    manager->scanAndWait();

    const auto inputs = manager->getBackend().getInputNames();
    const auto outputs = manager->getBackend().getOutputNames();
    // The input index is checked too, because it is used below to look up the port's name in
    // inputs.
    const bool found = manager->isDeviceFound() && manager->getInputDeviceIndex() >= 0;
    juce::String text;
    text << "MIDI inputs:\n";
    for (int i = 0; i < inputs.size(); ++i)
        text << "  " << i << ": " << inputs[i] << "\n";
    text << "MIDI outputs:\n";
    for (int i = 0; i < outputs.size(); ++i)
        text << "  " << i << ": " << outputs[i] << "\n";
    // Stays void when no brisane is found, which comes out as null in the JSON, so the "pair" key
    // is there in both cases.
    juce::var pair;
    if (found)
    {
        const auto in = inputs[manager->getInputDeviceIndex()];
        const auto outName = outputs[manager->getOutputDeviceIndex()];
        text << "brisane found: IN \"" << in << "\", OUT \"" << outName << "\"\n";
        pair = CliOutput::object ({ { "input", in }, { "output", outName } });
    }
    else
        text << "brisane not found\n";
    // The JSON lists hold bare names in the backend's order; an entry's position is the number the
    // text output shows before it, starting at 0.
    juce::Array<juce::var> inputList, outputList;
    for (auto& n : inputs)
        inputList.add (n);
    for (auto& n : outputs)
        outputList.add (n);
    out.result (CliOutput::object (
                    { { "inputs", inputList }, { "outputs", outputList }, { "found", found }, { "pair", pair } }),
                text);
    return exitOk;
}

// With --module the package is read and checked against the slot kind first, and only a unit that
// fits goes on to runInfo, which prints it. Without --module the command is the same as info on
// that file.
int runUnitCheck (juce::StringArray args, const CliOutput& out)
{
    const auto module = takeOption (args, "--module");
    if (args.size() != 1)
        return usageError (out, "unit-check needs one package file");
    // The position in this list is the kind number handed to checkUnitForSlot, so the order
    // matters: "modfx" gives 1, "delfx" 2, "revfx" 3 and "osc" 4. "global" only holds place 0.
    const juce::StringArray modules{ "global", "modfx", "delfx", "revfx", "osc" };
    const int slotKind = modules.indexOf (module);
    // An unknown word gives -1 and "global" gives 0, so both are refused. An absent --module also
    // gives -1, but is let through by the isNotEmpty test and skips the check below.
    if (module.isNotEmpty() && slotKind < 1)
        return usageError (out, "--module is one of osc, modfx, delfx, revfx");

    const auto file = fileArgument (args[0]);
    if (slotKind >= 1)
    {
        UserUnitData unit;
        UserUnitFileReader reader (unit);
        if (const int r = reader.read (file); r != 0)
            return out.readError (r, reader.getStatus());
        if (const int r = checkUnitForSlot (unit, slotKind); r != 0)
            return out.readError (r);
    }
    return runInfo (file, out);
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's message manager on this thread and takes it down when main returns. It comes
    // first, so that it is there for the singletons and devices created later.
    juce::ScopedJuceInitialiser_GUI juce;
    // Texts of result codes are always the English ones here.
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    v58314_action::registerTuningEditActions();

    juce::StringArray args;
    // Starts at 1 to leave out the program's own name. The bytes are decoded explicitly because
    // JUCE's String constructor for a plain char pointer is meant for ASCII, and file or port
    // names may hold other characters.
    for (int i = 1; i < argc; ++i)
        args.add (application::Utf8Text::decode (argv[i], std::strlen (argv[i])));

    // Accepted in any position and taken out at once, since the commands check their arguments by
    // count: "new OUT.brsnlib --json" must reach runNew with one argument.
    const bool json = args.contains ("--json");
    args.removeString ("--json");
    const CliOutput out (json);
    // Only noted here; the word itself stays in args. That is why the help branches below look at
    // args[0] for the command and do not mind what follows it.
    const bool helpWanted = args.contains ("--help") || args.contains ("-h");
    // The simulated device of "simulate" is on real ports: its switches are its own.
    if (!helpWanted && !args.isEmpty() && args[0] == "simulate")
    {
        args.remove (0);
        const int status = runSimulate (args, out);
        // This path never calls attachSimulatedDevice, so there is no in-process device to reset
        // after the shared objects are deleted.
        juce::DeletedAtShutdown::deleteAll();
        return status;
    }
    // Done before the command is looked up, so the switches may stand before it: in
    // "--simulated-device ports" the first argument is "ports" once they are gone. A wrong switch
    // ends the program even when help was asked for.
    if (const int problem = attachSimulatedDevice (args, out); problem != exitOk)
        return problem;
    // Comes before the general lookup because archive has help of its own. args still begins with
    // "archive", so archiveHelp sees the whole command line, including a subcommand.
    if (helpWanted && !args.isEmpty() && args[0] == "archive")
    {
        std::cout << archiveHelp (args);
        return exitOk;
    }
    if (helpWanted && !args.isEmpty())
        if (const auto* help = findCommandHelp (args[0]))
        {
            std::cout << help;
            if (args[0] != "simulate")
                std::cout << "\n(every command also takes the --simulated-device switches of brisane-cli --help)\n";
            return exitOk;
        }
    // Reached for --help without a command and for a command that commandHelp does not know; both
    // print the general text and exit with 0.
    if (helpWanted)
    {
        std::cout << usage;
        return exitOk;
    }
    // Also the case when only --json or simulated-device switches were given, as those have been
    // taken out by now.
    if (args.isEmpty())
        return usageError (out, "a command is needed");

    // The name is removed, so the commands see their own arguments from index 0. Those that serve
    // several names, such as runListTool and runTransfer, get it as a separate parameter.
    const auto command = args[0];
    args.remove (0);
    int status = exitUsage;
    if (command == "info")
        status = args.size() == 1 ? runInfo (fileArgument (args[0]), out) : usageError (out, "info needs one file");
    else if (command == "new")
        status = runNew (args, out);
    else if (command == "convert")
        status = runConvert (args, out);
    else if (command == "scala-import")
        status = runScalaImport (args, out);
    else if (command == "scala-export")
        status = runScalaExport (args, out);
    else if (command == "unit-check")
        status = runUnitCheck (args, out);
    else if (isListToolCommand (command))
        status = runListTool (command, args, out);
    else if (command == "archive")
        status = runArchive (args, out);
    else if (command == "ports")
        status = runPorts (args, out);
    else if (command == "export-syx")
        status = runExportSyx (args, out);
    else if (command == "import-syx")
        status = runImportSyx (args, out);
    else if (command == "receive" || command == "send" || command == "receive-programs" || command == "receive-user" ||
             command == "send-unit")
        status = runTransfer (command, args, out);
    else
        status = usageError (out, "unknown command " + command);

    // Runs whether or not the command succeeded, so the memory can also be examined after a failed
    // transfer. The wait lets the simulated device finish what it was sent before its memory is
    // read back. If saving fails, that status replaces the command's; if it works, the command's
    // own status stays.
    if (simulated != nullptr && simulatedOut.isNotEmpty())
    {
        simulated->getSynth().waitUntilIdle();
        LibraryData memory;
        simulated->getSynth().readBack (memory);
        if (const int w = LibraryFileWriter (memory).write (fileArgument (simulatedOut)); w != 0)
            status = out.writeError (w);
    }
    // This order must be kept: the shared objects go first and the simulated device after them,
    // because the device manager must not outlive the device it is connected to. Left to JUCE's
    // own shutdown, the deletion would come only after the reset.
    juce::DeletedAtShutdown::deleteAll();
    simulated.reset();
    return status;
}
