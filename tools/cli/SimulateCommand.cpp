/*
 * Runs a simulated synthesizer on ALSA sequencer ports until a stop signal arrives. Arguments,
 * faults and the optional library are dealt with before the ports open, so wrong input ends the
 * command before other programs can see it. The main thread then only waits, while the simulator
 * answers and reports failed sends through a callback. After the signal the synth finishes its
 * work, the ports close, and only then is its memory saved. Events go out one per line under a
 * shared lock.
 */
#include "SimulateCommand.h"

#include "StopSignals.h"

#include "file/LibraryFile.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/simulator/SimulatedBrisaneAlsaPorts.h"

#include <iostream>
#include <mutex>

namespace brisane_cli
{
namespace
{
// Held by printLine and by the onSendFailure callback, so that a failure reported during the run
// cannot break into another event's line.
std::mutex printLock;

// JSON is kept on one line so that a reader can take one object per line. The flush matters when
// output goes to a pipe: a script waiting for "ready" would otherwise see nothing until the buffer
// fills.
void printLine (const CliOutput& output, const juce::var& value, const juce::String& text)
{
    std::lock_guard<std::mutex> l (printLock);
    if (output.isJson())
        std::cout << juce::JSON::toString (value, true).toStdString() << "\n" << std::flush;
    else
        std::cout << text.toStdString() << "\n" << std::flush;
}

// The "client:port" form of ALSA tools: client 128, port 1 gives "128:1".
juce::String address (int client, int port) { return juce::String (client) + ":" + juce::String (port); }
} // namespace

int runSimulate (juce::StringArray args, const CliOutput& output)
{
    using v58314_midi::SimulatedBrisaneAlsaPorts;
    juce::String name = SimulatedBrisaneAlsaPorts::defaultName;
    // Taken out with its value before the loop below, which would otherwise take the name for the
    // library file. A second --name stays in args and is refused there.
    if (const int i = args.indexOf ("--name"); i >= 0)
    {
        if (i + 1 >= args.size() || args[i + 1].trim().isEmpty())
            return output.usage ("--name needs a name", "brisane-cli simulate --help");
        name = args[i + 1];
        args.removeRange (i, 2);
        // Counted in UTF-8 bytes and not in characters: an "ü" takes two.
        if (name.getNumBytesAsUTF8() > (size_t) SimulatedBrisaneAlsaPorts::maxNameLength)
            return output.usage ("--name takes at most " + juce::String (SimulatedBrisaneAlsaPorts::maxNameLength) +
                                     " bytes",
                                 "brisane-cli simulate --help");
    }
    juce::StringArray faults;
    juce::String memoryOut, seed;
    // The known switches are tested before the general "-" test, which would match them too. A
    // second plain argument is refused because seed is already set.
    for (auto& a : args)
    {
        if (a.startsWith ("--simulated-fault="))
            faults.add (a.fromFirstOccurrenceOf ("=", false, false));
        else if (a.startsWith ("--simulated-device-out="))
            memoryOut = a.fromFirstOccurrenceOf ("=", false, false);
        else if (a.startsWith ("-") || seed.isNotEmpty())
            return output.usage ("simulate takes one library file, --name, --simulated-fault and "
                                 "--simulated-device-out, not " +
                                     a,
                                 "brisane-cli simulate --help");
        else
            seed = a;
    }
    // An empty memoryOut alone could also mean that the switch was not given.
    if (memoryOut.isEmpty() && args.contains ("--simulated-device-out="))
        return output.usage ("--simulated-device-out needs a file", "brisane-cli simulate --help");

    SimulatedBrisaneAlsaPorts simulator;
    auto& synth = simulator.getSynth();
    for (auto& fault : faults)
        if (!synth.applyFault (fault))
            return output.usage ("unknown simulated fault: " + fault, "brisane-cli simulate --help");
    if (seed.isNotEmpty())
    {
        v58314_data::LibraryData library;
        if (const int r = v58314_file::LibraryFileReader (library).read (fileArgument (seed)); r != 0)
            return output.readError (r, fileArgument (seed).getFullPathName());
        synth.seed (library);
    }

    juce::String failure;
    if (!simulator.open (name, failure))
        return output.fail (Failure::transfer, midi::resultFailedToOpenDialog,
                            "the simulated brisane needs an ALSA sequencer (/dev/snd/seq)", failure);
    // Does not use printLine, because the plain text goes to stderr here.
    simulator.onSendFailure = [&output] (const juce::String& reason)
    {
        std::lock_guard<std::mutex> l (printLock);
        if (output.isJson())
            std::cout << juce::JSON::toString (
                             CliOutput::object ({ { "event", "send-failed" }, { "message", reason } }), true)
                             .toStdString()
                      << "\n"
                      << std::flush;
        else
            std::cerr << "brisane-cli: an answer could not be sent: " << reason.toStdString() << "\n";
    };

    // Set up before "ready" is printed, so a script may send its signal as soon as it reads that
    // line.
    StopSignals stopSignals;
    if (!stopSignals.isReady())
        return output.fail (Failure::transfer, midi::resultFailedToOpenDialog, "the simulator could not be set up");

    const int client = simulator.getClient();
    printLine (output,
               CliOutput::object ({ { "event", "ready" },
                                    { "client", client },
                                    { "name", name },
                                    { "input", simulator.getInputPortName() },
                                    { "inputPort", address (client, simulator.getInputPort()) },
                                    { "output", simulator.getOutputPortName() },
                                    { "outputPort", address (client, simulator.getOutputPort()) } }),
               "simulated brisane ready: client " + juce::String (client) + ", IN \"" + simulator.getInputPortName() +
                   "\" (" + address (client, simulator.getInputPort()) + "), OUT \"" + simulator.getOutputPortName() +
                   "\" (" + address (client, simulator.getOutputPort()) + ")");

    stopSignals.wait();

    // What arrived before the signal is answered (or dropped with the ports) first.
    synth.waitUntilIdle();
    simulator.onSendFailure = nullptr;
    simulator.close();
    // Read back after the ports are closed, so no further message can change the memory. A failed
    // write returns before "stopped" is printed.
    if (memoryOut.isNotEmpty())
    {
        v58314_data::LibraryData memory;
        synth.readBack (memory);
        if (const int w = v58314_file::LibraryFileWriter (memory).write (fileArgument (memoryOut)); w != 0)
            return output.writeError (w);
    }
    printLine (output, CliOutput::object ({ { "event", "stopped" } }), "simulated brisane stopped");
    return exitOk;
}
} // namespace brisane_cli
