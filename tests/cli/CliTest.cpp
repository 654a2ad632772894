/*
 * Runs the built command line program as a child process and checks its exit status, its two
 * output streams and the files it leaves behind. Each test works in a temporary home and hands
 * that folder to cli, which builds a shell command, redirects stdout and stderr into files and
 * returns their text in a Run; watchUntil goes through cli too, but starts a shell script that
 * signals a running watch. Input libraries are written with the project's own writer classes, and
 * results are read from JSON output or with the reader classes. Transfers need no hardware,
 * because --simulated-device puts a synthesizer inside the process, optionally filled from a
 * library file, and --simulated-device-out saves its memory at the end. Steps within a test build
 * on files and archives left by earlier steps, so their order matters.
 */
#include "TempHome.h"
#include "ToneBenchSample.h"
#include "data/LibraryData.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/SingleItemFiles.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Result of one finished command. Both streams are kept whole, so a failed expectation can print
// them as its explanation.
struct Run
{
    // The tests expect 0 for success, 1 for wrong usage or an unknown name or ID, 2 for a file
    // problem, 3 for no connection, 4 for a failed transfer and 5 for an unusable archive. It is
    // -1 when the shell did not exit normally.
    int exitCode;
    juce::String out, err;
};

// Runs brisane-cli (or another program) in a folder, with stdout and stderr kept
// apart; with interruptAfter, SIGINT ends it after that many seconds.
Run cli (const juce::File& folder, juce::StringArray args, const juce::String& program = {},
         const juce::String& interruptAfter = {})
{
    // The capture files lie in the same folder as the test's own files, so unused names are picked
    // to avoid overwriting any of them.
    const auto outFile = folder.getNonexistentChildFile ("stdout", ".txt");
    const auto errFile = folder.getNonexistentChildFile ("stderr", ".txt");
    // The command runs inside the folder, which is why the tests can pass bare file names. If the
    // folder cannot be entered, && keeps the program from running elsewhere.
    juce::String command = "cd " + folder.getFullPathName().quoted ('\'') + " && ";
    if (interruptAfter.isNotEmpty())
        command << "timeout --preserve-status -s INT " << interruptAfter << " ";
    // Single quotes keep the shell from expanding anything, and an empty argument still arrives as
    // ''. The program, the folder and the arguments must therefore hold no single quote
    // themselves.
    command << (program.isNotEmpty() ? program : juce::String (BRSN_CLI)).quoted ('\'');
    for (auto& a : args)
        command << " " << a.quoted ('\'');
    command << " >" << outFile.getFullPathName().quoted ('\'') << " 2>" << errFile.getFullPathName().quoted ('\'');
    // Returns only when the command has ended, so both capture files are complete when they are
    // read.
    const int status = std::system (command.toRawUTF8());
    Run r{ WIFEXITED (status) ? WEXITSTATUS (status) : -1, outFile.loadFileAsString(), errFile.loadFileAsString() };
    // Removed so that the folder holds only what the test and the program put there.
    outFile.deleteFile();
    errFile.deleteFile();
    return r;
}

} // namespace

TEST (Cli, NewInfoAndJson)
{
    // The programs started here see this folder as their home, so their default places, such as
    // the user's archive and the backups, fall under it and not in the real home.
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    auto r = cli (dir, { "new", "lib.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    EXPECT_TRUE (dir.getChildFile ("lib.brsnlib").existsAsFile());

    ASSERT_TRUE (dir.getChildFile ("lib.brsnlib").copyFileTo (dir.getChildFile ("UPPER.BRSNLIB")));
    r = cli (dir, { "info", "UPPER.BRSNLIB", "--json" }); // the kind comes from the extension, in any case
    ASSERT_EQ (r.exitCode, 0) << r.err;
    const auto json = juce::JSON::parse (r.out);
    EXPECT_EQ (json["kind"].toString(), "library");
    ASSERT_EQ (json["programs"].size(), 500);
    ASSERT_EQ (json["favorites"].size(), 2);
    ASSERT_EQ (json["scales"].size(), 6);
    ASSERT_EQ (json["octaves"].size(), 6);
    const auto& first = json["programs"][0];
    EXPECT_EQ (first["name"].toString(), "Init Program");
    EXPECT_EQ ((int) first["slot"], 1);
    EXPECT_EQ (first["mode"].toString(), "POLY");
    EXPECT_EQ (first["waves"][1].toString(), "SAW");
    EXPECT_EQ (first["microtuning"].toString(), "Equal Temp");
    EXPECT_EQ (first["digest"].toString().length(), 32);
    EXPECT_EQ (first["soundDigest"].toString().length(), 32);
    // Slots are numbered from 1 and arrays from 0, so index 499 is slot 500.
    EXPECT_EQ ((int) json["programs"][499]["slot"], 500);
    EXPECT_EQ ((int) json["scales"][5]["slot"], 6);
    EXPECT_EQ (json["favorites"].size(), 2);
    EXPECT_EQ ((int) json["favorites"][1][7], 16) << "the program of the entry, numbered 1..500";
    EXPECT_EQ (json["scales"].size(), 6);
    // An initial user scale maps each of the 128 notes to itself, so the last note, 127, gives
    // 127. An octave scale has one entry for each of the 12 semitones.
    EXPECT_EQ ((int) json["scales"][0]["notes"][127][0], 127);
    EXPECT_EQ (json["octaves"][0]["notes"].size(), 12);

    r = cli (dir, { "info", "lib.brsnlib" });
    // The text form pads the slot to three digits and joins mode, waves and microtuning on one
    // line.
    EXPECT_TRUE (r.out.contains ("001  Init Program  POLY / SAW / SAW / NOISE / Equal Temp"));
}

TEST (Cli, ErrorsAndExitStatus)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    auto r = cli (dir, { "info", "missing.brsnlib" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_TRUE (r.err.contains ("error 101: Could not open file.")) << r.err;

    // With --json the failure goes to stdout as an object holding the number and the message,
    // while the exit status stays the same as in the text form.
    r = cli (dir, { "info", "missing.brsnlib", "--json" });
    EXPECT_EQ (r.exitCode, 2);
    const auto json = juce::JSON::parse (r.out);
    EXPECT_EQ ((int) json["error"], 101);
    EXPECT_EQ (json["message"].toString(), "Could not open file.");

    // A folder with the target's name stands in the way of the new file, which makes the
    // replacement fail with 201.
    dir.getChildFile ("folder.brsnlib").createDirectory();
    r = cli (dir, { "new", "folder.brsnlib" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_TRUE (r.err.contains ("error 201: Cannot delete the existing file.")) << r.err;

    EXPECT_EQ (cli (dir, { "frobnicate" }).exitCode, 1);
    // User scales end at slot 6. The library named here does not exist either, yet the status is 1
    // and not 2, so the slot is rejected before the file is opened.
    EXPECT_EQ (cli (dir, { "scala-export", "x.brsnlib", "--slot", "scale:7", "o.scl" }).exitCode, 1);
    r = cli (dir, { "--help" });
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.out.contains ("scala-import"));
}

TEST (Cli, EveryCommandAnswersHelpWithoutRunning)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    for (const char* command : { "info", "new", "convert", "scala-import", "scala-export", "unit-check", "ports",
                                 "receive", "send", "receive-programs", "receive-user", "compare", "duplicates",
                                 "names", "export-syx", "import-syx", "simulate", "send-unit" })
    {
        // Arguments that would make the command act are given too: help wins.
        const auto r = cli (dir, { command, "out.brsnlib", "--help" });
        EXPECT_EQ (r.exitCode, 0) << command << r.err;
        // The space after the command matters: without it the usage of receive-programs would also
        // pass for receive, and that of send-unit for send.
        EXPECT_TRUE (r.out.startsWith (juce::String ("usage: brisane-cli ") + command + " ")) << command << r.out;
        // This heading belongs to the general help, so its absence shows that the command printed
        // its own.
        EXPECT_FALSE (r.out.contains ("Commands:")) << command;
    }
    // The list above contains new, which would have created this file had it run.
    EXPECT_FALSE (dir.getChildFile ("out.brsnlib").exists());
    EXPECT_TRUE (cli (dir, { "-h" }).out.contains ("Commands:"));
}

// Follows one library through conversion, tuning import and tuning export. Each step reads the
// file the step before it wrote, so a failure early on would make the later checks meaningless;
// hence the assertions on the exit status.
TEST (Cli, ConvertScalaImportAndExport)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    using B = brsn_test::ToneBenchBuilder;
    // Builds a ToneBench file in memory with 500 programs, the global part and the other part, so
    // no sample file is needed.
    const auto tb = B::file ({ B::programs (500), B::global(), B::other() });
    dir.getChildFile ("set.brsn_all").replaceWithData (tb.getData(), tb.getSize());
    auto r = cli (dir, { "convert", "set.brsn_all", "conv.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    auto json = juce::JSON::parse (cli (dir, { "info", "conv.brsnlib", "--json" }).out);
    ASSERT_EQ (json["programs"].size(), 500);
    EXPECT_EQ (json["programs"][499]["name"].toString(), "TB 499") << "without the record's padding";
    EXPECT_EQ (json["programs"][0]["programmer"].toString(), "maker 0");
    EXPECT_EQ ((int) json["favorites"][0][0], 401);

    // In Scala's format the line starting with ! is a comment, then come the description, the
    // number of notes and the notes. One note of 50 cents makes each step of the scale a quarter
    // tone.
    dir.getChildFile ("quarter.scl").replaceWithText ("! q\nquarter tones\n 1\n 50.0\n");
    // The lines mean: a map of one key, retuning notes 0 to 127, middle note 60, reference note 69
    // at 440 Hz, repeating after scale degree 1, with key 0 on degree 0. Each key is thus one
    // scale step above the one before.
    dir.getChildFile ("one.kbm").replaceWithText ("1\n0\n127\n60\n69\n440.0\n1\n0\n");
    r = cli (dir, { "scala-import", "conv.brsnlib", "--slot", "scale:3", "--scl", "quarter.scl", "--kbm", "one.kbm",
                    "-o", "tuned.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (cli (dir, { "info", "tuned.brsnlib", "--json" }).out);
    ASSERT_EQ (json["scales"].size(), 6);
    EXPECT_EQ ((int) json["scales"][2]["notes"][69][0], 69) << "mapped: the reference note at 440 Hz";
    // Key 60 is 69 - 60 = 9 steps of 50 cents below the reference, which is 450 cents or 4.5
    // semitones. 69 - 4.5 = 64.5, so the note is 64 and half a semitone is left for the fraction
    // below.
    EXPECT_EQ ((int) json["scales"][2]["notes"][60][0], 64) << "nine quarter tones below it";
    // The fraction counts in 128ths of a semitone here: 0.5 * 128 = 64.
    EXPECT_EQ ((int) json["scales"][2]["notes"][60][1], 64);
    EXPECT_EQ ((int) json["scales"][0]["notes"][61][0], 61) << "other slots untouched";

    // No -o is given this time, so the input library is also the output.
    r = cli (dir, { "scala-import", "tuned.brsnlib", "--slot", "octave:1", "--scl", "quarter.scl" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (cli (dir, { "info", "tuned.brsnlib", "--json" }).out);
    ASSERT_EQ (json["octaves"].size(), 6);
    // Entry 2 is two quarter tones above the start, 2 * 50 = 100 cents, which is exactly one
    // semitone.
    EXPECT_EQ ((int) json["octaves"][0]["notes"][2][0], 1) << "written back into the library itself";

    r = cli (dir, { "scala-export", "tuned.brsnlib", "--slot", "octave:1", "out.scl" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // An octave slot is exported as a scale of 12 notes, with CRLF line ends.
    EXPECT_TRUE (
        dir.getChildFile ("out.scl").loadFileAsString().startsWith ("!\r\n Export dovrane Librarian File\r\n12\r\n"));
    // Only the .scl name was given; the keyboard map is written beside it under the same base
    // name.
    EXPECT_TRUE (dir.getChildFile ("out.kbm").loadFileAsString().contains ("! Mapping.\r\n 0\r\n"));

    // The file stops after its description, so the number of notes is absent and nothing can be
    // imported.
    dir.getChildFile ("broken.scl").replaceWithText ("only a description\n");
    r = cli (dir, { "scala-import", "tuned.brsnlib", "--slot", "scale:1", "--scl", "broken.scl" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_TRUE (r.err.contains ("error 132: Failed to import scala data.")) << r.err;
}

TEST (Cli, UnitCheck)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    const juce::String manifest (
        "{ \"header\": { \"platform\": \"brisane\", \"module\": \"modfx\", \"api\": \"1.0-0\", "
        "\"dev_id\": 1, \"prg_id\": 2, \"version\": \"1.2-0\", \"name\": \"Chorus\" } }");
    // A unit file is a zip archive with a manifest and a payload inside one folder. The builder
    // makes it in memory, and the stream below writes it out.
    MemoryBasedZipBuilder builder;
    builder.addEntry ("chorus/manifest.json", manifest);
    builder.addEntry ("chorus/payload.bin", "UMOD and the rest of the unit");
    juce::FileOutputStream out (dir.getChildFile ("chorus.brsnunit"));
    ASSERT_TRUE (builder.writeToStream (out));
    // The stream stays open until the test ends, so its buffer has to reach the disk before the
    // child process reads the file.
    out.flush();

    auto r = cli (dir, { "unit-check", "chorus.brsnunit", "--module", "modfx", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    const auto json = juce::JSON::parse (r.out);
    // The manifest's modfx is reported under its display name, and its version 1.2-0 with a
    // two-digit minor number.
    EXPECT_EQ (json["module"].toString(), "Modulation FX");
    EXPECT_EQ (json["name"].toString(), "Chorus");
    EXPECT_EQ (json["version"].toString(), "1.02-0");

    // The same intact file is refused once another kind is asked for, so the failure comes from
    // the comparison with --module and not from the contents.
    r = cli (dir, { "unit-check", "chorus.brsnunit", "--module", "osc" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_TRUE (r.err.contains (
        "error 141: User unit type mismatch. Did you try to load a custom effect in an oscillator slot?"))
        << r.err;
}

TEST (Cli, PortsFindTheSimulatedSynth)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    auto r = cli (dir, { "ports", "--simulated-device", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // The simulated device appears in the port lists as well as in the pair that was found.
    auto json = juce::JSON::parse (r.out);
    EXPECT_TRUE ((bool) json["found"]);
    EXPECT_EQ (json["inputs"][0].toString(), "brisane (simulated) IN");
    EXPECT_EQ (json["pair"]["output"].toString(), "brisane (simulated) OUT");

    // With silence from request 0 on, the search gets no reply. Finding nothing is a valid answer
    // of this command, so the status is still 0.
    r = cli (dir, { "ports", "--simulated-device", "--simulated-fault=silent-from:0" });
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.out.contains ("brisane not found"));

    // Replies with clock bytes inside, or in pieces, are found as a transfer would read them.
    for (const char* fault : { "--simulated-fault=clock-bytes", "--simulated-fault=split" })
    {
        r = cli (dir, { "ports", "--simulated-device", fault });
        EXPECT_EQ (r.exitCode, 0) << fault;
        EXPECT_TRUE (r.out.contains ("brisane found: IN \"brisane (simulated) IN\"")) << fault << r.out;
    }

    // A fault name that does not exist is wrong usage and gives 1, whereas the unreadable memory
    // file below gives 2.
    EXPECT_EQ (cli (dir, { "ports", "--simulated-device", "--simulated-fault=sideways" }).exitCode, 1);
    r = cli (dir, { "ports", "--simulated-device=missing.brsnlib" });
    EXPECT_EQ (r.exitCode, 2) << "its memory's file could not be read";
    EXPECT_TRUE (r.err.contains ("for the simulated device")) << r.err;
}

TEST (Cli, SimulateNeedsASequencer)
{
    // Where there is one (a desktop), simulate would start answering instead.
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // The simulated memory needs a readable library, so that the run below fails for lack of a
    // sequencer and not for lack of this file.
    ASSERT_EQ (cli (dir, { "new", "seed.brsnlib" }).exitCode, 0);
    auto r = cli (dir, { "simulate", "seed.brsnlib", "--simulated-fault=split", "--name", "synth on a desk",
                         "--simulated-device-out=end.brsnlib" });
    EXPECT_EQ (r.exitCode, 3) << "not connected";
    EXPECT_TRUE (r.err.contains ("error 302: the simulated brisane needs an ALSA sequencer (/dev/snd/seq)")) << r.err;
    EXPECT_FALSE (dir.getChildFile ("end.brsnlib").exists()) << "no memory to write when it never ran";

    // Its switches are its own: the in-process device's switches are refused, as is more than one library.
    for (const juce::StringArray& args :
         { juce::StringArray{ "simulate", "--simulated-device" },
           juce::StringArray{ "simulate", "seed.brsnlib", "other.brsnlib" }, juce::StringArray{ "simulate", "--name" },
           juce::StringArray{ "simulate", "--name", juce::String::repeatedString ("n", 57) } })
    {
        r = cli (dir, args);
        // Status 1 and not 3: the arguments are judged before the sequencer is looked for, as this
        // machine has none.
        EXPECT_EQ (r.exitCode, 1) << args.joinIntoString (" ");
        EXPECT_TRUE (r.err.contains ("brisane-cli simulate --help")) << r.err;
    }
}

// Runs `brisane-cli ports --watch` with the arguments until its output has `count` lines
// holding `text` (or a minute has passed), then sends it the signal.
Run watchUntil (const juce::File& folder, const juce::StringArray& args, const juce::String& text, int count,
                const juce::String& signal)
{
    // Holds the watch's own output. It has to be a file, because the script searches it repeatedly
    // while the watch is still writing.
    const auto outFile = folder.getNonexistentChildFile ("watch", ".txt");
    // With sh -c the words after the script become $0, $1 and so on: $0 is the program, $1 the
    // output file, $2 the text and $3 the count.
    juce::String script ("\"$0\" ports --watch");
    // The caller's arguments therefore begin at $4; two of them become $4 and $5. A shell reads
    // $10 as $1 followed by 0, so at most six arguments fit this form.
    for (int i = 0; i < args.size(); ++i)
        script << " \"$" << (i + 4) << "\"";
    // The loop looks 600 times with 0.1 s between, which is the minute. grep's -- lets the text
    // begin with a dash. The last command is wait, so the shell exits with the watch's own status.
    // A script's background command starts with SIGINT ignored, so INT can end the watch only
    // through a handler the program installs.
    script << " >\"$1\" & pid=$!;"
              " for i in $(seq 600); do [ \"$(grep -c -- \"$2\" \"$1\")\" -ge \"$3\" ] && break; sleep 0.1; done;"
              " kill -"
           << signal << " $pid; wait $pid";
    // The order must match the numbering in the script. The script uses double quotes only, since
    // cli wraps it in single ones.
    juce::StringArray shellArgs{ "-c", script, BRSN_CLI, outFile.getFullPathName(), text, juce::String (count) };
    shellArgs.addArray (args);
    auto r = cli (folder, shellArgs, "/bin/sh");
    // The shell itself printed nothing useful, as the watch's stdout went to the file; its stderr
    // still arrives through cli.
    r.out = outFile.loadFileAsString();
    outFile.deleteFile();
    return r;
}

TEST (Cli, PortsWatchFollowsTheSimulatedSynthUntilASignalEndsIt)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // Plugged in after one second, pulled out after three; the signal comes once the
    // watch has reported the second "not connected" (however long a loaded machine takes).
    for (const char* signal : { "INT", "TERM" })
    {
        // A count of 2 is needed because the first not-connected is reported at the start, before
        // the device is plugged in. Stopping at that one would miss the connection and its loss.
        auto r = watchUntil (dir, { "--json", "--simulated-device-after=1", "--simulated-device-detach-after=3" },
                             "not-connected", 2, signal);
        EXPECT_EQ (r.exitCode, 0) << signal << ": ends cleanly\n" << r.err;
        // Each JSON line is reduced to a short text, so that the whole run can be compared as one
        // ordered list.
        juce::StringArray events;
        // Trimming drops the final line end, which would otherwise yield an empty last line and
        // fail the object check.
        for (auto& line : juce::StringArray::fromLines (r.out.trim()))
        {
            const auto json = juce::JSON::parse (line);
            ASSERT_TRUE (json.isObject()) << "one object a line: " << line;
            auto event = json["event"].toString();
            // Three shapes occur: a connection carries a state, ports stays bare because its lists
            // depend on the machine's format, and an added or removed port carries its direction
            // and name.
            if (event == "connection")
                event << " " << json["state"].toString();
            else if (event != "ports")
                event << " " << json["port"].toString() << " " << json["name"].toString();
            events.add (event);
        }
        // Each change of the ports starts a new search, so searching comes before the added or
        // removed ports, and the result of the search comes after them.
        const juce::StringArray expected{ "ports",
                                          "connection searching",
                                          "connection not-connected",
                                          "connection searching",
                                          "added input brisane (simulated) IN",
                                          "added output brisane (simulated) OUT",
                                          "connection connected",
                                          "connection searching",
                                          "removed input brisane (simulated) IN",
                                          "removed output brisane (simulated) OUT",
                                          "connection not-connected" };
        EXPECT_EQ (events, expected) << signal << "\n" << r.out;
    }

    // The same watch in text form, with the device present from the start; one line with the text
    // is enough before the signal.
    auto r = watchUntil (dir, { "--simulated-device" }, "brisane connected", 1, "INT");
    EXPECT_EQ (r.exitCode, 0) << r.err;
    EXPECT_TRUE (r.out.contains ("brisane connected: IN \"brisane (simulated) IN\"")) << r.out;
    EXPECT_EQ (cli (dir, { "ports", "--watch", "--other" }).exitCode, 1);
}

TEST (Cli, TransfersWithTheSimulatedSynth)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    ASSERT_EQ (cli (dir, { "new", "seed.brsnlib" }).exitCode, 0);
    // A description, one note, 50 cents. The scale marks the seed library, so that its data can be
    // recognized after each transfer.
    dir.getChildFile ("q.scl").replaceWithText ("q\n1\n50.0\n");
    ASSERT_EQ (cli (dir, { "scala-import", "seed.brsnlib", "--slot", "scale:2", "--scl", "q.scl" }).exitCode, 0);

    // Receive what the synth holds, and send a library into it.
    auto r = cli (dir, { "receive", "got.brsnlib", "--simulated-device=seed.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // What was received is judged from the file it was written to, using the info command.
    auto json = juce::JSON::parse (cli (dir, { "info", "got.brsnlib", "--json" }).out);
    ASSERT_EQ (json["scales"].size(), 6);
    // Scale slot 2 is index 1. Its key 1 lies one step of 50 cents above key 0, which is half a
    // semitone, or 64 of 128.
    EXPECT_EQ ((int) json["scales"][1]["notes"][1][1], 64);

    // What is received goes into the archive as well (the user's own under the temporary
    // home here), once per memory; --no-archive leaves it alone.
    const auto stats = [&dir] { return juce::JSON::parse (cli (dir, { "archive", "stats", "--json" }).out); };
    EXPECT_TRUE (r.out.contains ("added to the archive")) << r.out;
    // One occurrence is counted for each of the 500 slots, even though nearly all of them hold the
    // same sound.
    EXPECT_EQ ((int) stats()["occurrences"], 500);
    r = cli (dir, { "receive", "again.brsnlib", "--simulated-device=seed.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // The synthesizer's memory is unchanged since the first receive, so the archive recognizes it
    // and adds nothing.
    EXPECT_TRUE ((bool) juce::JSON::parse (r.out)["archive"]["alreadyPresent"]) << r.out;
    // An archive named on the command line takes the place of the user's own, which the count of
    // sources further down depends on.
    r = cli (dir, { "receive", "other.brsnlib", "--simulated-device=got.brsnlib", "--archive", "other.sqlite" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    EXPECT_TRUE (dir.getChildFile ("other.sqlite").existsAsFile());
    // 6000 bytes of plain text: a file that exists under the archive's name but is no database.
    dir.getChildFile ("broken.sqlite").replaceWithText (juce::String::repeatedString ("no database ", 500));
    r = cli (dir, { "receive", "kept.brsnlib", "--simulated-device=got.brsnlib", "--archive", "broken.sqlite" });
    EXPECT_EQ (r.exitCode, 0) << "an archive that cannot be used fails nothing else";
    EXPECT_TRUE (r.out.contains ("not added to the archive")) << r.out;
    EXPECT_TRUE (dir.getChildFile ("kept.brsnlib").existsAsFile());
    // Without a file name the simulated synthesizer starts with an initial memory.
    r = cli (dir, { "receive", "quiet.brsnlib", "--simulated-device", "--no-archive" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // Of the five receives only the first added a source here. The second was already present, two
    // went to other archive files and the last was told to leave the archive alone.
    EXPECT_EQ ((int) stats()["sources"], 1);

    // The simulated memory starts without the marked scale, so finding it in synth.brsnlib shows
    // that the send put it there.
    r = cli (dir, { "send", "got.brsnlib", "--simulated-device", "--simulated-device-out=synth.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (cli (dir, { "info", "synth.brsnlib", "--json" }).out);
    ASSERT_EQ (json["scales"].size(), 6);
    EXPECT_EQ ((int) json["scales"][1]["notes"][1][1], 64) << "the synth's memory now holds the library";

    // A failed transfer writes nothing and says why.
    r = cli (dir, { "receive", "never.brsnlib", "--simulated-device", "--simulated-fault=wrong-device" });
    // Status 4 stands for a fault in talking to the synthesizer, as against 3 for none being
    // connected.
    EXPECT_EQ (r.exitCode, 4);
    EXPECT_TRUE (r.err.contains ("error 304: The connected MIDI device is not a brisane.")) << r.err;
    EXPECT_FALSE (dir.getChildFile ("never.brsnlib").exists());

    // Selected programs into an existing library, and the user slots.
    r = cli (dir, { "receive-programs", "--slots", "3,1,2", "seed.brsnlib", "--simulated-device=got.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    r = cli (dir, { "receive-user", "--simulated-device", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (r.out);
    // The user slots of all the kinds together, in one list.
    EXPECT_EQ (json["slots"].size(), 48);
    EXPECT_EQ ((int) json["slots"][0]["state"], 0);

    // One slot outside 1..500 spoils the whole list, although slot 3 is valid.
    r = cli (dir, { "receive-programs", "--slots", "3,600", "seed.brsnlib", "--simulated-device" });
    EXPECT_NE (r.exitCode, 0);
}

TEST (Cli, SendUnitWritesOneSlotAndReadsItBack)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // A unit larger than any one MIDI buffer: its block travels as one long message.
    juce::MemoryBlock payload (20000, true);
    // The payload is otherwise zeros; it begins with the same four letters as the payload in the
    // unit check.
    std::memcpy (payload.getData(), "UMOD", 4);
    MemoryBasedZipBuilder builder;
    builder.addEntry ("flanger/manifest.json",
                      juce::String ("{ \"header\": { \"platform\": \"brisane\", \"module\": \"modfx\", \"api\": "
                                    "\"1.0-0\", \"dev_id\": 1, \"prg_id\": 2, \"version\": \"1.2-0\", \"name\": "
                                    "\"Flanger\" } }"));
    builder.addEntry ("flanger/payload.bin", payload.getData(), payload.getSize());
    {
        // The inner scope closes the stream, so the file is complete before the child process
        // opens it.
        juce::FileOutputStream out (dir.getChildFile ("flanger.brsnunit"));
        ASSERT_TRUE (builder.writeToStream (out));
    }

    // Slot 16 is the highest for this kind, so the accepted end of the range is covered here and
    // the first refused number, 17, below.
    auto r = cli (dir, { "send-unit", "flanger.brsnunit", "--slot", "modfx:16", "--simulated-device", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    auto json = juce::JSON::parse (r.out);
    EXPECT_EQ (json["module"].toString(), "modfx");
    EXPECT_EQ ((int) json["slot"], 16);
    EXPECT_EQ (json["name"].toString(), "Flanger");
    // What travels is more than the payload alone, so the size reported exceeds its 20000 bytes.
    EXPECT_GT ((int) json["bytes"], 20000);
    // True after the slot was read back and compared with what was sent.
    EXPECT_TRUE ((bool) json["verified"]);

    // A synthesizer that stops answering part-way: the write fails as the synthesizer's fault.
    r = cli (dir, { "send-unit", "flanger.brsnunit", "--slot", "modfx:1", "--simulated-device",
                    "--simulated-fault=silent-from:3" });
    EXPECT_EQ (r.exitCode, 4) << r.err;

    // The unit must suit the slot; slots are numbered 1..16 or 1..8 by kind.
    r = cli (dir, { "send-unit", "flanger.brsnunit", "--slot", "osc:1", "--simulated-device" });
    EXPECT_EQ (r.exitCode, 2);
    // The same mismatch error as in unit-check; here it stops the command before the slot could be
    // written.
    EXPECT_TRUE (r.err.contains ("error 141")) << r.err;
    // Both ends of the ranges, a missing number, an unknown kind, trailing text after the number
    // and an empty argument. They count as wrong usage, unlike the unit of the wrong kind above,
    // which gives 2.
    for (const char* slot : { "modfx:0", "modfx:17", "delfx:9", "modfx", "fx:1", "modfx:1x", "" })
        EXPECT_EQ (cli (dir, { "send-unit", "flanger.brsnunit", "--slot", slot, "--simulated-device" }).exitCode, 1)
            << slot;
    // The slot is valid here, so the missing file decides the status.
    EXPECT_EQ (cli (dir, { "send-unit", "missing.brsnunit", "--slot", "modfx:1", "--simulated-device" }).exitCode, 2);
}

TEST (Cli, ReceiveProgramsNumbersSlotsAsTheListDoes)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // The synthesizer's memory: every program named after its slot, 1..500.
    v58314_data::LibraryData synth;
    // The names carry the number as shown to the user, index + 1, so that a slot shifted by one
    // would show up in the name.
    for (int i = 0; i < 500; ++i)
        synth.getProgram (i).setName ("Slot " + juce::String (i + 1));
    ASSERT_EQ (v58314_file::LibraryFileWriter (synth).write (dir.getChildFile ("synth.brsnlib")), 0);
    ASSERT_EQ (cli (dir, { "new", "lib.brsnlib" }).exitCode, 0);

    // A single number, a range and the last slot: 1, 250, 251 and 500 make four.
    auto r = cli (dir, { "receive-programs", "--slots", "1,250-251,500", "lib.brsnlib",
                         "--simulated-device=synth.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err << r.out;
    auto json = juce::JSON::parse (r.out);
    ASSERT_EQ (json["slots"].size(), 4);
    EXPECT_EQ ((int) json["slots"][0], 1);
    EXPECT_EQ ((int) json["slots"][3], 500);

    // Slot N of the file is the synthesizer's program N, and its neighbours are untouched.
    json = juce::JSON::parse (cli (dir, { "info", "lib.brsnlib", "--json" }).out);
    ASSERT_EQ (json["programs"].size(), 500);
    // For each received slot at least one neighbour is listed that must still hold the init
    // program, which exposes a shift in either direction.
    const std::pair<int, const char*> expected[] = { { 1, "Slot 1" },         { 2, "Init Program" },
                                                     { 249, "Init Program" }, { 250, "Slot 250" },
                                                     { 251, "Slot 251" },     { 499, "Init Program" },
                                                     { 500, "Slot 500" } };
    for (auto [slot, name] : expected)
    {
        // The table holds slot numbers; the array index is one less.
        const auto& program = json["programs"][slot - 1];
        EXPECT_EQ ((int) program["slot"], slot);
        EXPECT_EQ (program["name"].toString(), name) << "slot " << slot;
    }
    // The list pads to three digits and puts each program on a line of its own; the line ends
    // around the text make it match the whole line.
    EXPECT_TRUE (cli (dir, { "names", "lib.brsnlib" }).out.contains ("\n500 Slot 500\n"))
        << "the same number in the list";

    // Outside 1..500 is wrong usage, and the file stays as it was.
    juce::MemoryBlock before, after;
    // Loaded before the refused commands, as bytes, so that even a rewrite with equal programs but
    // other bytes would be noticed.
    dir.getChildFile ("lib.brsnlib").loadFileAsData (before);
    // Below the range, above it, a range running backwards, and a valid slot next to something
    // that is no number. The last must not lead to a partial transfer.
    for (const char* slots : { "0", "501", "2-1", "1,x" })
    {
        r = cli (dir, { "receive-programs", "--slots", slots, "lib.brsnlib", "--simulated-device=synth.brsnlib" });
        EXPECT_EQ (r.exitCode, 1) << slots;
    }
    dir.getChildFile ("lib.brsnlib").loadFileAsData (after);
    EXPECT_TRUE (after == before);
}

TEST (Cli, CompareDuplicatesAndNames)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    v58314_data::LibraryData library;
    // The comma and the quotation marks are there for the CSV output further down.
    library.getProgram (0).setName ("Lead, \"A\"");
    // 130 is 128 + 2 and stands for the third user scale; it appears below as the byte 82 in
    // hexadecimal and as UserScale3.
    library.getProgram (1).setScaleSet (130);
    // Slot 8 becomes a full copy of slot 2 and only then gets its own name, so the two differ in
    // nothing but the name. The other order would overwrite the name again.
    library.getProgram (7).setBytes (library.getProgram (1).getBytes());
    library.getProgram (7).setName ("Copy");
    ASSERT_EQ (v58314_file::LibraryFileWriter (library).write (dir.getChildFile ("lib.brsnlib")), 0);
    ASSERT_EQ (v58314_file::ProgramFileWriter (library.getProgram (1)).write (dir.getChildFile ("two.brsnprog")), 0);

    // A program file against a library's slot (numbered as the list shows them).
    auto r = cli (dir, { "compare", "two.brsnprog", "lib.brsnlib:8", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    auto json = juce::JSON::parse (r.out);
    EXPECT_FALSE ((bool) json["same"]);
    EXPECT_TRUE ((bool) json["sameSound"]) << "only the name differs";
    // The parts come in a fixed order: index 1 is the name and index 2 the sound parameters, which
    // must show no difference here.
    EXPECT_EQ (json["parts"][1]["part"].toString(), "Name");
    EXPECT_GT ((int) json["parts"][1]["differences"], 0);
    EXPECT_EQ ((int) json["parts"][2]["differences"], 0);

    r = cli (dir, { "compare", "lib.brsnlib:1", "lib.brsnlib:2" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // Slots 1 and 2 differ in their names and in the scale set above, which is a single byte among
    // the parameters.
    EXPECT_TRUE (r.out.contains ("Sound parameters (bytes 16..155): 1 byte differ")) << r.out;
    EXPECT_TRUE (r.out.contains ("   122: 00 82")) << "the microtuning byte, offset and both values";
    EXPECT_TRUE (r.out.contains ("* Microtuning Equal Temp    UserScale3"));

    // The number after the colon is a slot from 1 to 500, so 0 and 501 are the nearest refused
    // values.
    for (auto bad : { "lib.brsnlib:0", "lib.brsnlib:501" })
        EXPECT_EQ (cli (dir, { "compare", bad, "lib.brsnlib:1" }).exitCode, 1) << bad;
    EXPECT_EQ (cli (dir, { "compare", "missing.brsnprog", "lib.brsnlib:1" }).exitCode, 2);

    r = cli (dir, { "duplicates", "lib.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (r.out);
    // The copied pair is one group and the sounds equal to the init program are the other: 500 - 2
    // = 498 slots. Names play no part in the grouping.
    ASSERT_EQ (json["groups"].size(), 2);
    // Slot 1 differs from an init program by its name only: the same sound.
    EXPECT_EQ (json["groups"][0]["slots"].size(), 498);
    EXPECT_EQ ((int) json["groups"][0]["slots"][0], 1);
    EXPECT_EQ ((int) json["groups"][1]["slots"][0], 2);
    EXPECT_EQ ((int) json["groups"][1]["slots"][1], 8);
    // In text form the slots come first and their names after, in the same order. Slot 2 still has
    // its initial name.
    r = cli (dir, { "duplicates", "lib.brsnlib" });
    EXPECT_TRUE (r.out.endsWith ("\n002, 008: Init Program / Copy\n")) << r.out;

    r = cli (dir, { "names", "lib.brsnlib", "--csv" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    auto lines = juce::StringArray::fromLines (r.out.trimEnd());
    // A header line and 500 programs.
    ASSERT_EQ (lines.size(), 501);
    // CSV puts a field with a comma in quotation marks and doubles those inside it, so Lead, "A"
    // becomes "Lead, ""A""".
    EXPECT_EQ (lines[1], "1,\"Lead, \"\"A\"\"\",POLY,SAW,SAW,NOISE,Equal Temp");
    r = cli (dir, { "names", "lib.brsnlib", "-o", "names.txt" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    lines = juce::StringArray::fromLines (dir.getChildFile ("names.txt").loadFileAsString().trimEnd());
    // The plain list has no header, so line index 7 is slot 8.
    ASSERT_EQ (lines.size(), 500);
    EXPECT_EQ (lines[7], "008 Copy");
    EXPECT_EQ (cli (dir, { "names" }).exitCode, 1);
}

TEST (Cli, SysExExportAndImport)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    v58314_data::LibraryData library;
    // A different name in each slot makes each digest differ, so that programs in the wrong order
    // would be noticed after the import.
    for (int i = 0; i < 500; ++i)
        library.getProgram (i).setName ("Sound " + juce::String (i + 1));
    // Changes one scale too, so that the tunings also have to survive the round trip.
    library.getTuneScale (2).setEntry (60, 61, 10, 0);
    ASSERT_EQ (v58314_file::LibraryFileWriter (library).write (dir.getChildFile ("lib.brsnlib")), 0);
    // Reads a library from the test's folder and returns it. GoogleTest's ASSERT macros need a
    // function returning void, so a failure is only recorded here and the test goes on with
    // whatever was read.
    auto read = [&] (const char* name)
    {
        v58314_data::LibraryData back;
        EXPECT_EQ (v58314_file::LibraryFileReader (back).read (dir.getChildFile (name)), 0) << name;
        return back;
    };

    // The whole library and back.
    auto r = cli (dir, { "export-syx", "lib.brsnlib", "all.syx", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err << r.out;
    auto json = juce::JSON::parse (r.out);
    // One message for each program, user scale and user octave: 500 + 6 + 6 = 512.
    EXPECT_EQ ((int) json["messageCount"], 512);
    EXPECT_EQ ((int) json["programCount"], 500);
    // The messages lie end to end with nothing between them: 1181 bytes for a program, 393 for a
    // scale and 45 for an octave, 593128 in all.
    EXPECT_EQ (dir.getChildFile ("all.syx").getSize(), 500 * 1181 + 6 * 393 + 6 * 45);
    r = cli (dir, { "import-syx", "all.syx", "back.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err << r.out;
    json = juce::JSON::parse (r.out);
    // The file held each program and tuning, so it counts as a complete memory and not as a
    // selection.
    EXPECT_TRUE ((bool) json["wholeMemory"]);
    EXPECT_EQ (json["problems"].size(), 0);
    auto back = read ("back.brsnlib");
    // The digests are compared slot by slot, which covers the names as well as the parameters.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (back.getProgram (i).getDigest(), library.getProgram (i).getDigest()) << i;
    EXPECT_EQ (back.getTuneScale (2).getDigest(), library.getTuneScale (2).getDigest());

    // Some programs as a MIDI file, into another library from slot 499: two fit.
    r = cli (dir, { "export-syx", "lib.brsnlib", "some.mid", "--slots", "2,5-7", "--mid" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // Slot 2 and slots 5 to 7.
    EXPECT_TRUE (r.out.contains ("4 programs")) << r.out;
    ASSERT_EQ (cli (dir, { "new", "other.brsnlib" }).exitCode, 0);
    // Slots 499 and 500 take the first two programs; the other two have no room and are reported
    // as left out. --into supplies the remaining slots and the result goes to a new file.
    r = cli (dir, { "import-syx", "some.mid", "other2.brsnlib", "--into", "other.brsnlib", "--at", "499", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    json = juce::JSON::parse (r.out);
    EXPECT_EQ ((int) json["programCount"], 2);
    EXPECT_EQ ((int) json["leftOut"], 2);
    EXPECT_EQ (json["format"].toString(), "mid");
    auto other = read ("other2.brsnlib");
    // Index 498 is slot 499. getName returns the full 12 characters, so the seven letters of the
    // name are followed by five spaces.
    EXPECT_EQ (other.getProgram (498).getName(), "Sound 2     ");
    EXPECT_EQ (other.getProgram (499).getName(), "Sound 5     ");
    // A slot outside the imported range keeps what the library given with --into held.
    EXPECT_EQ (other.getProgram (0).getName(), "Init Program");

    // A file with a foreign message and a cut-off dump still gives its whole dumps, and says
    // where the rest was.
    juce::MemoryBlock some;
    ASSERT_TRUE (dir.getChildFile ("all.syx").loadFileAsData (some));
    // Cutting at 3 * 1181 - 10 = 3533 bytes leaves two whole program dumps and a third that lacks
    // its last 10 bytes.
    some.setSize (3 * 1181 - 10);
    // A complete SysEx message of four bytes, F0 to F7, goes in front, which moves each dump back
    // by four.
    some.insert ("\xF0\x41\x10\xF7", 4, 0);
    ASSERT_TRUE (dir.getChildFile ("bad.syx").replaceWithData (some.getData(), some.getSize()));
    r = cli (dir, { "import-syx", "bad.syx", "bad.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // Damaged parts are skipped and reported, but do not turn the import into a failure as long as
    // something whole was found.
    EXPECT_TRUE (r.out.contains ("imported 2 programs from slot 1")) << r.out;
    EXPECT_TRUE (r.out.contains ("1 messages from another device skipped (at bytes 0).")) << r.out;
    // The cut dump begins after the foreign message and two dumps: 4 + 2 * 1181 = 2366.
    EXPECT_TRUE (r.out.contains ("1 incomplete messages skipped (at bytes 2366).")) << r.out;

    // Nothing to import, and wrong usage.
    ASSERT_TRUE (dir.getChildFile ("notes.syx").replaceWithData ("\x90\x40\x7F", 3));
    // The file holds a single note-on message and no SysEx at all, so nothing can be imported and
    // no library is written.
    r = cli (dir, { "import-syx", "notes.syx", "none.brsnlib", "--json" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 142);
    EXPECT_FALSE (dir.getChildFile ("none.brsnlib").exists());
    // Slots outside 1..500, a backward range, a missing output name, and a start slot that is too
    // high or no number.
    for (auto args : { juce::StringArray{ "export-syx", "lib.brsnlib", "x.syx", "--slots", "0" },
                       juce::StringArray{ "export-syx", "lib.brsnlib", "x.syx", "--slots", "7-5" },
                       juce::StringArray{ "export-syx", "lib.brsnlib", "x.syx", "--slots", "1,501" },
                       juce::StringArray{ "export-syx", "lib.brsnlib" },
                       juce::StringArray{ "import-syx", "all.syx", "x.brsnlib", "--at", "501" },
                       juce::StringArray{ "import-syx", "all.syx", "x.brsnlib", "--at", "one" } })
        EXPECT_EQ (cli (dir, args).exitCode, 1) << args.joinIntoString (" ");
    // The export cases above must be refused before their output file is created.
    EXPECT_FALSE (dir.getChildFile ("x.syx").exists());

    // One file per program.
    r = cli (dir, { "export-syx", "lib.brsnlib", "each", "--slots", "1-3", "--each" });
    ASSERT_EQ (r.exitCode, 0) << r.err;
    // With --each the output name is a folder. The files are named by the three-digit slot and the
    // program name without its padding.
    EXPECT_TRUE (dir.getChildFile ("each/003 Sound 3.syx").existsAsFile());
    EXPECT_EQ (dir.getChildFile ("each").getNumberOfChildFiles (juce::File::findFiles), 3);
}

TEST (Cli, SendKeepsABackupOfWhatItReplacesAndReadsBack)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // Two libraries that differ in each name, so one look at a name tells which of them a memory
    // or backup came from.
    v58314_data::LibraryData old, mine;
    for (int i = 0; i < 500; ++i)
    {
        old.getProgram (i).setName ("Old " + juce::String (i));
        mine.getProgram (i).setName ("Mine " + juce::String (i));
    }
    ASSERT_EQ (v58314_file::LibraryFileWriter (old).write (dir.getChildFile ("old.brsnlib")), 0);
    ASSERT_EQ (v58314_file::LibraryFileWriter (mine).write (dir.getChildFile ("mine.brsnlib")), 0);
    // The program's default place for backups, which lies inside the temporary home.
    const auto backups = dir.getChildFile (".local/share/brisane-librarian/backups");

    // The old library is the synthesizer's memory, and the other one is sent over it.
    auto r = cli (dir, { "send", "mine.brsnlib", "--simulated-device=old.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err << r.out;
    auto json = juce::JSON::parse (r.out);
    const juce::File backup (json["backup"].toString());
    EXPECT_EQ (backup.getParentDirectory(), backups);
    EXPECT_TRUE (backup.getFileName().endsWith (" All Programs.brsnlib")) << backup.getFileName();
    EXPECT_TRUE ((bool) json["verified"]);
    // An empty list means that the programs read back equal those sent.
    EXPECT_EQ (json["differingPrograms"].size(), 0);
    v58314_data::LibraryData kept;
    ASSERT_EQ (v58314_file::LibraryFileReader (kept).read (backup), 0);
    // The backup must hold what was there before the send, so it is compared with the old library.
    // Had it been taken after the write, it would hold the new names.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (kept.getProgram (i).getDigest(), old.getProgram (i).getDigest()) << i;

    // A backup that cannot be received stops the send; --no-backup sends without one.
    r = cli (dir, { "send", "mine.brsnlib", "--simulated-device=old.brsnlib", "--simulated-fault=nak-at:1",
                    "--simulated-device-out=after.brsnlib" });
    // Request 0 is the port search, so the NAK at request 1 falls into the backup, before any
    // program is written.
    EXPECT_EQ (r.exitCode, 4) << "the synthesizer answered with a NAK";
    EXPECT_TRUE (r.err.contains ("no backup of the synthesizer's memory could be kept")) << r.err;
    v58314_data::LibraryData after;
    ASSERT_EQ (v58314_file::LibraryFileReader (after).read (dir.getChildFile ("after.brsnlib")), 0);
    // The simulated memory is saved even after a failed command, which lets the test see that the
    // old programs are still there.
    EXPECT_EQ (after.getProgram (7).getName(), "Old 7       ");

    r = cli (dir, { "send", "mine.brsnlib", "--simulated-device=old.brsnlib", "--no-backup", "--no-verify",
                    "--simulated-device-out=after.brsnlib", "--json" });
    ASSERT_EQ (r.exitCode, 0) << r.err << r.out;
    // Without a backup the property is empty, so a caller can tell the two cases apart.
    EXPECT_EQ (juce::JSON::parse (r.out)["backup"].toString(), "");
    ASSERT_EQ (v58314_file::LibraryFileReader (after).read (dir.getChildFile ("after.brsnlib")), 0);
    EXPECT_EQ (after.getProgram (7).getName(), "Mine 7      ");
    // Still the one from the first send: the refused send left no partial backup, and --no-backup
    // made none.
    EXPECT_EQ (backups.getNumberOfChildFiles (juce::File::findFiles), 1);

    // The window's setting of how many backups to keep holds here too; the settings file is
    // only read.
    const auto settings = dir.getChildFile (".config/ZERV/ZERV brisane Sound Librarian/PreferencesData.xml");
    // The settings' folder does not exist in a fresh home and has to be made before the file can
    // be written.
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    const juce::String saved = "<PreferencesData><BackupKeepCount Value=\"2\"/></PreferencesData>";
    ASSERT_TRUE (settings.replaceWithText (saved));
    // One backup exists already. Two more make three, and a limit of 2 means that one has to be
    // deleted.
    for (int i = 0; i < 2; ++i)
    {
        juce::Thread::sleep (1100); // the backups are named by the second
        ASSERT_EQ (cli (dir, { "send", "mine.brsnlib", "--simulated-device=old.brsnlib", "--no-verify" }).exitCode, 0);
    }
    EXPECT_EQ (backups.getNumberOfChildFiles (juce::File::findFiles), 2);
    // Compared as text, so that even a rewrite with the same setting in another layout would fail.
    EXPECT_EQ (settings.loadFileAsString(), saved);
}

TEST (Cli, SendFailsWhenWhatIsReadBackDiffers)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    v58314_data::LibraryData mine;
    mine.initialize();
    // Each of the three parts gets one value unlike the initial memory. The simulated synthesizer
    // starts with initial data, so a forgotten message would go unnoticed if what it carried were
    // initial too.
    mine.getTuneScale (2).setEntry (60, 61, 5, 0);
    mine.getFavorites().set (1, 3, 77);
    mine.getProgram (42).setName ("Mine 43");
    ASSERT_EQ (v58314_file::LibraryFileWriter (mine).write (dir.getChildFile ("mine.brsnlib")), 0);

    // Without a backup, after the port search (request 0), the write is the inquiry,
    // programs 1..500 and the scales: request 44 is program 43, 504 user scale 3, 515 the
    // global data with the favorites.
    struct Case
    {
        // The request whose data the simulated synthesizer answers for but does not store.
        const char* fault;
        // The JSON property that has to report the difference; the other two must stay as after a
        // good send.
        const char* differs;
    };
    // Programs start at request 2, so program 43 is request 43 + 1 = 44 and program 500 is 501.
    // User scales follow from 502, which puts the third at 504.
    for (auto c : { Case{ "forget-at:504", "tuningsMatch" }, Case{ "forget-at:515", "favoritesMatch" },
                    Case{ "forget-at:44", "differingPrograms" } })
    {
        auto r = cli (dir, { "send", "mine.brsnlib", "--simulated-device", "--no-backup",
                             juce::String ("--simulated-fault=") + c.fault, "--json" });
        // The transfer itself went through; the status comes from the comparison afterwards.
        EXPECT_EQ (r.exitCode, 4) << "the synthesizer kept what it was sent wrongly: " << c.fault << r.out << r.err;
        const auto json = juce::JSON::parse (r.out);
        // Says that the reading back took place, not that it agreed; the other properties tell
        // that.
        EXPECT_TRUE ((bool) json["verified"]) << c.fault;
        // A part must read true unless it is the one this case damages, so a wrong part being
        // blamed fails the test as well.
        for (auto* part : { "tuningsMatch", "favoritesMatch" })
            EXPECT_EQ ((bool) json[part], juce::String (part) != c.differs) << c.fault << " " << part;
        EXPECT_EQ (json["differingPrograms"].size(), juce::String (c.differs) == "differingPrograms" ? 1 : 0)
            << c.fault;
    }
    auto r =
        cli (dir, { "send", "mine.brsnlib", "--simulated-device", "--no-backup", "--simulated-fault=forget-at:504" });
    EXPECT_EQ (r.exitCode, 4);
    EXPECT_TRUE (r.out.contains ("read back: The tunings or the favorites on the brisane differ")) << r.out;
    // The same send without the fault, to show that the differences above come from the fault
    // alone.
    r = cli (dir, { "send", "mine.brsnlib", "--simulated-device", "--no-backup" });
    EXPECT_EQ (r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE (r.out.contains ("read back: Every program, tuning and favorite was read back as it was sent."))
        << r.out;
}

TEST (Cli, ArchiveCommandsWithJson)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    const auto bank = dir.getChildFile ("bank");
    bank.createDirectory();
    {
        auto library = std::make_unique<v58314_data::LibraryData>();
        auto& pad = library->getProgram (0);
        juce::MemoryBlock bytes (pad.getBytes(), v58314_data::ProgramData::size);
        // Changing this byte makes the program a sound of its own. With just another name it would
        // count as the same sound as the init program.
        bytes[600] = 7;
        pad.setBytes (bytes);
        pad.setName ("Warm Pad");
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (bank.getChildFile ("a.brsnlib")), 0);
    }
    // Lies in the same folder as the good library, so adding the folder meets both.
    bank.getChildFile ("broken.brsnlib").replaceWithText ("no library");
    const juce::StringArray db{ "--archive", "db.sqlite" };
    // Puts the subcommand after archive and appends the test's database and --json, so the calls
    // below differ only in what matters to them.
    const auto archive = [&] (juce::StringArray args)
    {
        args.insert (0, "archive");
        args.addArray (db);
        args.add ("--json");
        return cli (dir, args);
    };

    // Every subcommand explains itself without touching the archive.
    for (const char* sub : { "add", "search", "show", "tag", "set", "export", "duplicates", "stats" })
    {
        // The x stands where a real argument would; with --help it must not be used.
        const auto r = cli (dir, { "archive", sub, "x", "--help" });
        EXPECT_EQ (r.exitCode, 0) << sub;
        EXPECT_TRUE (r.out.startsWith (juce::String ("usage: brisane-cli archive ") + sub + " ")) << r.out;
    }
    EXPECT_TRUE (cli (dir, { "archive", "--help" }).out.contains ("Subcommands:"));
    // Even the subcommands that write have not created the database.
    EXPECT_FALSE (dir.getChildFile ("db.sqlite").exists());

    // A damaged file is named with its reason (exit 2); the rest is added.
    auto r = archive ({ "add", "bank" });
    EXPECT_EQ (r.exitCode, 2) << r.err;
    auto json = juce::JSON::parse (r.out);
    EXPECT_EQ ((int) json["added"], 1);
    // Only the readable file counts: its 500 slots give 500 occurrences, but just two different
    // sounds, as the stats show below.
    EXPECT_EQ ((int) json["occurrences"], 500);
    ASSERT_EQ (json["skipped"].size(), 1);
    EXPECT_TRUE (json["skipped"][0]["file"].toString().endsWith ("broken.brsnlib"));
    EXPECT_TRUE (json["skipped"][0]["reason"].toString().isNotEmpty());
    // The same file a second time is recognized as unchanged. With no damaged file in the request,
    // the status is 0 again.
    r = archive ({ "add", "bank/a.brsnlib" });
    EXPECT_EQ (r.exitCode, 0) << r.out;
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["unchanged"], 1);

    json = juce::JSON::parse (archive ({ "stats" }).out);
    EXPECT_EQ ((int) json["sounds"], 2);
    EXPECT_EQ ((int) json["occurrences"], 500);
    EXPECT_EQ ((int) json["sources"], 1);

    json = juce::JSON::parse (archive ({ "search", "warm" }).out);
    EXPECT_EQ ((int) json["total"], 1);
    ASSERT_EQ (json["results"].size(), 1);
    EXPECT_EQ (json["results"][0]["name"].toString(), "Warm Pad");
    // IDs are given by the archive, so the later commands use the one found here.
    const auto id = json["results"][0]["id"].toString();

    json = juce::JSON::parse (archive ({ "tag", id, "Bright", "keys" }).out);
    EXPECT_EQ (json["tags"].size(), 2);
    // The tag was added as Bright and is found as bright, so case does not matter in a tag search.
    EXPECT_EQ (juce::JSON::parse (archive ({ "search", "tag:bright" }).out)["results"][0]["id"].toString(), id);
    json = juce::JSON::parse (archive ({ "set", id, "--rating", "4", "--favourite", "on", "--comment", "lovely" }).out);
    EXPECT_EQ ((int) json["rating"], 4);
    EXPECT_TRUE ((bool) json["favourite"]);
    // The words of a query all have to fit: the favourite mark, a word from the comment and the
    // rating.
    EXPECT_EQ ((int) juce::JSON::parse (archive ({ "search", "fav lovely rating:4" }).out)["total"], 1);

    json = juce::JSON::parse (archive ({ "show", id }).out);
    EXPECT_EQ (json["comment"].toString(), "lovely");
    // The sound lies in one slot only, and that slot is numbered from 1.
    ASSERT_EQ (json["places"].size(), 1);
    EXPECT_EQ ((int) json["places"][0]["slot"], 1);
    EXPECT_EQ (json["places"][0]["kind"].toString(), "library");

    json = juce::JSON::parse (archive ({ "duplicates" }).out);
    ASSERT_EQ (json["sounds"].size(), 1);
    // The init program fills the remaining 500 - 1 = 499 slots.
    EXPECT_EQ ((int) json["sounds"][0]["occurrences"], 499);
    EXPECT_EQ (json["names"].size(), 0);

    // An empty query matches the whole archive. Each sound is exported once, so 500 occurrences
    // shrink to two programs.
    r = archive ({ "export", "", "out.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.out;
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["programCount"], 2);
    auto exported = std::make_unique<v58314_data::LibraryData>();
    ASSERT_EQ (v58314_file::LibraryFileReader (*exported).read (dir.getChildFile ("out.brsnlib")), 0);
    EXPECT_EQ (exported->getProgram (0).getName().trimEnd(), "Init Program"); // by name
    EXPECT_EQ (exported->getProgram (1).getName().trimEnd(), "Warm Pad");

    // Wrong usage and an ID that names no sound exit 1, a damaged archive 5 with a clear message.
    EXPECT_EQ (archive ({ "search", "colour:red" }).exitCode, 1);
    // A word that cannot be an ID and, below, the number 999 that no sound has both end with
    // status 1.
    EXPECT_EQ (archive ({ "show", "x" }).exitCode, 1);
    EXPECT_EQ (archive ({ "frobnicate" }).exitCode, 1);
    EXPECT_EQ (archive ({ "set", id, "--rating", "9" }).exitCode, 1);
    EXPECT_EQ (archive ({ "show", "999" }).exitCode, 1);
    dir.getChildFile ("garbage.sqlite").replaceWithText (juce::String::repeatedString ("garbage ", 1000));
    // Only reading is asked for here, and the damaged file must still be reported rather than
    // taken for an empty archive.
    r = cli (dir, { "archive", "stats", "--archive", "garbage.sqlite", "--json" });
    EXPECT_EQ (r.exitCode, 5);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 400);
    EXPECT_TRUE (juce::JSON::parse (r.out)["message"].toString().contains ("damaged")) << r.out;
}

// A snapshot of the archive carried to another one and merged there, from the command line.
TEST (Cli, ArchiveSnapshotAndMergeWithJson)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    // Like the archive helper of the test before, but with the database as a parameter, since two
    // archives take part here.
    const auto run = [&] (juce::StringArray args, const char* archiveFile)
    {
        args.insert (0, "archive");
        args.addArray ({ "--archive", archiveFile, "--json" });
        return cli (dir, args);
    };
    for (const char* sub : { "snapshot", "merge" })
    {
        const auto r = cli (dir, { "archive", sub, "--help" });
        EXPECT_EQ (r.exitCode, 0) << sub;
        EXPECT_TRUE (r.out.startsWith (juce::String ("usage: brisane-cli archive ") + sub + " ")) << r.out;
    }
    EXPECT_TRUE (cli (dir, { "archive", "merge", "--help" }).out.contains ("take a snapshot"));
    {
        // One object is written twice. The second file keeps the changed name in slot 1 and adds
        // one new sound in slot 2, so the two archives share one sound and differ by one.
        auto library = std::make_unique<v58314_data::LibraryData>();
        library->getProgram (0).setName ("Studio Pad");
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (dir.getChildFile ("studio.brsnlib")), 0);
        juce::MemoryBlock bytes (library->getProgram (1).getBytes(), v58314_data::ProgramData::size);
        // Together with the new name this gives a sound that the studio archive does not know.
        bytes[600] = 9;
        library->getProgram (1).setBytes (bytes);
        library->getProgram (1).setName ("Laptop Lead");
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (dir.getChildFile ("laptop.brsnlib")), 0);
    }
    ASSERT_EQ (run ({ "add", "studio.brsnlib" }, "studio.sqlite").exitCode, 0);
    ASSERT_EQ (run ({ "add", "laptop.brsnlib" }, "laptop.sqlite").exitCode, 0);
    // The ID is valid only in the laptop archive, so the rating is set there and has to travel
    // inside the snapshot.
    const auto lead =
        juce::JSON::parse (run ({ "search", "lead" }, "laptop.sqlite").out)["results"][0]["id"].toString();
    ASSERT_EQ (run ({ "set", lead, "--rating", "5" }, "laptop.sqlite").exitCode, 0);

    auto r = run ({ "snapshot", "carried.sqlite" }, "laptop.sqlite");
    ASSERT_EQ (r.exitCode, 0) << r.out;
    auto json = juce::JSON::parse (r.out);
    EXPECT_TRUE (json["written"].toString().endsWith ("carried.sqlite"));
    // The reported size is that of the finished file.
    EXPECT_EQ ((juce::int64) json["bytes"], dir.getChildFile ("carried.sqlite").getSize());
    // A snapshot that exists is not overwritten unasked: the message points to --force, and the
    // command below uses it.
    r = run ({ "snapshot", "carried.sqlite" }, "laptop.sqlite");
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 201);
    EXPECT_TRUE (juce::JSON::parse (r.out)["message"].toString().contains ("--force")) << r.out;
    EXPECT_EQ (run ({ "snapshot", "carried.sqlite", "--force" }, "laptop.sqlite").exitCode, 0);

    r = run ({ "merge", "carried.sqlite" }, "studio.sqlite");
    ASSERT_EQ (r.exitCode, 0) << r.out;
    json = juce::JSON::parse (r.out);
    // The laptop's lead is new. The init sound, which the renamed slot 1 shares, is known already.
    // The 500 slots of the laptop's file come along as occurrences of one new source.
    EXPECT_EQ ((int) json["newSounds"], 1);
    EXPECT_EQ ((int) json["knownSounds"], 1);
    EXPECT_EQ ((int) json["newSources"], 1);
    EXPECT_EQ ((int) json["newOccurrences"], 500);
    // The rating belongs to a sound that is itself new, so it is not counted as taken over for a
    // known one.
    EXPECT_EQ ((int) json["userData"]["taken"], 0);
    json = juce::JSON::parse (run ({ "search", "lead rating:5" }, "studio.sqlite").out);
    EXPECT_EQ ((int) json["total"], 1) << "the sound came with its rating";
    // Merging the same snapshot again must add nothing. The sum is 0 only if all three counts are,
    // as none of them can be negative.
    json = juce::JSON::parse (run ({ "merge", "carried.sqlite" }, "studio.sqlite").out);
    EXPECT_EQ ((int) json["newSounds"] + (int) json["newOccurrences"] + (int) json["newSources"], 0);
    EXPECT_EQ ((int) json["knownSources"], 1);

    // Another program's database is refused as a file unfit for it (exit 2), a missing one
    // as one that cannot be opened; the archive stays as it was.
    dir.getChildFile ("notes.sqlite").replaceWithText (juce::String::repeatedString ("garbage ", 1000));
    r = run ({ "merge", "notes.sqlite" }, "studio.sqlite");
    // The same text used as the main archive gives 400 and status 5; as the file to be merged it
    // is just an unfit input file.
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 102);
    EXPECT_TRUE (juce::JSON::parse (r.out)["message"].toString().contains ("damaged")) << r.out;
    EXPECT_EQ ((int) juce::JSON::parse (run ({ "merge", "absent.sqlite" }, "studio.sqlite").out)["error"], 101);
    // Two sources of 500 slots each, the same as before the refused merges.
    EXPECT_EQ ((int) juce::JSON::parse (run ({ "stats" }, "studio.sqlite").out)["occurrences"], 1000);
    EXPECT_EQ (run ({ "merge" }, "studio.sqlite").exitCode, 1);
}

// A message that could not be sent and a synthesizer unplugged during a receive end the
// transfer at once, each with its own number, text and exit status.
TEST (Cli, ASendThatFailsAndAnUnplugEachEndTheTransferWithTheirText)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    ASSERT_EQ (cli (dir, { "new", "lib.brsnlib" }).exitCode, 0);

    // Program dumps are longer than the port takes; the device inquiry is not.
    auto r = cli (dir, { "send", "lib.brsnlib", "--no-backup", "--simulated-device",
                         "--simulated-fault=send-fails-above:1000", "--json" });
    // The simulated port refuses messages over 1000 bytes. The device is still found, since the
    // inquiry is short, and the first program dump then fails.
    EXPECT_EQ (r.exitCode, 4) << r.out;
    auto json = juce::JSON::parse (r.out);
    EXPECT_EQ ((int) json["error"], 310);
    EXPECT_EQ (json["message"].toString(), "Could not send to the brisane.");
    // Only the beginning is compared, because the size of the refused message follows.
    EXPECT_TRUE (json["detail"].toString().startsWith ("The MIDI output did not send the message: the port refused a "
                                                       "message of "))
        << r.out;

    // At cable speed the library takes minutes; the unplug ends it long before any
    // reply time-out could.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    r = cli (dir, { "receive", "never.brsnlib", "--simulated-device", "--simulated-fault=din-speed",
                    "--simulated-device-detach-after=1", "--json" });
    // Measured around the whole child process, so its start and its end are included in the limit
    // below.
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;
    // A lost connection has the status of an absent synthesizer, 3, and not that of a failed
    // transfer, 4.
    EXPECT_EQ (r.exitCode, 3) << r.out;
    json = juce::JSON::parse (r.out);
    EXPECT_EQ ((int) json["error"], 311);
    EXPECT_EQ (json["message"].toString(), "brisane was disconnected");
    const double replyTimeoutMs = 5000.0; // the instrument's, which the command line waits
    // The unplug comes after one second. A transfer that only noticed the silence would wait the
    // full time-out on top of that.
    EXPECT_LT (took, 1000.0 + replyTimeoutMs) << "ended before the reply time-out";
    EXPECT_FALSE (dir.getChildFile ("never.brsnlib").exists());
}

TEST (Cli, ArchiveListsWithJsonAndAListMadeABank)
{
    brsn_test::TempHome home;
    const auto dir = home.getFolder();
    {
        auto library = std::make_unique<v58314_data::LibraryData>();
        for (int i = 0; i < 3; ++i)
        {
            auto& program = library->getProgram (i);
            juce::MemoryBlock bytes (program.getBytes(), v58314_data::ProgramData::size);
            // The values 1 to 3 make three sounds that differ from each other and from the init
            // program, so the bank holds four sounds in all.
            bytes[600] = (char) (i + 1);
            program.setBytes (bytes);
            program.setName (juce::String::charToString ((juce::juce_wchar) ('A' + i)) + " Sound");
        }
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (dir.getChildFile ("bank.brsnlib")), 0);
        // Only the names change after the first file is written. The seed library serves as the
        // synthesizer's memory, where each name shows its slot.
        for (int i = 0; i < 500; ++i)
            library->getProgram (i).setName ("Seed " + juce::String (i + 1));
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (dir.getChildFile ("seed.brsnlib")), 0);
    }
    // list goes in first and archive is then put before it, giving "archive list" and the
    // arguments. With no arguments the command shows all lists.
    const auto list = [&] (juce::StringArray args)
    {
        args.insert (0, "list");
        args.insert (0, "archive");
        args.addArray ({ "--archive", "db.sqlite", "--json" });
        return cli (dir, args);
    };
    // Gives the order of a list as one string of first letters, so CBAB means the sounds C, B, A
    // and B. The names in the bank are chosen to start with different letters for this.
    const auto names = [&] (const juce::String& listName)
    {
        juce::StringArray shown;
        const auto json = juce::JSON::parse (list ({ "show", listName }).out);
        for (int i = 0; i < json["sounds"].size(); ++i)
            shown.add (json["sounds"][i]["name"].toString().substring (0, 1));
        return shown.joinIntoString ("");
    };
    // Takes a slot numbered from 1 and strips the padding from the name. A file that cannot be
    // read is recorded as a failure, and the name then comes from an initial library.
    const auto nameAt = [] (const juce::File& file, int slot)
    {
        v58314_data::LibraryData library;
        EXPECT_EQ (v58314_file::LibraryFileReader (library).read (file), 0) << file.getFullPathName();
        return library.getProgram (slot - 1).getName().trimEnd();
    };
    ASSERT_EQ (cli (dir, { "archive", "add", "bank.brsnlib", "--archive", "db.sqlite" }).exitCode, 0);
    std::map<juce::String, juce::String> ids;
    // The word sound is part of the three new names but not of Init Program, so exactly three
    // results come back.
    const auto found =
        juce::JSON::parse (cli (dir, { "archive", "search", "sound", "--archive", "db.sqlite", "--json" }).out);
    for (int i = 0; i < found["results"].size(); ++i)
        ids[found["results"][i]["name"].toString().substring (0, 1)] = found["results"][i]["id"].toString();
    // Guards the lookups below, since operator[] would silently add an empty ID for a missing
    // letter.
    ASSERT_EQ (ids.size(), 3u);

    auto r = list ({ "create", "Live 2027" });
    ASSERT_EQ (r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ (juce::JSON::parse (r.out)["name"].toString(), "Live 2027");
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["count"], 0);
    // List names are unique regardless of case, so this is the name just created.
    r = list ({ "create", "LIVE 2027" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 1);
    EXPECT_TRUE (juce::JSON::parse (r.out)["message"].toString().contains ("already")) << r.out;

    // Order, a sound twice, a position to add at, moves and removals.
    EXPECT_EQ ((int) juce::JSON::parse (list ({ "add", "live 2027", ids["B"], ids["A"], ids["B"] }).out)["count"], 3);
    // An unknown sound adds nothing: the string checked further down contains only the sounds
    // added by the valid calls.
    r = list ({ "add", "Live 2027", "999" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_EQ ((int) juce::JSON::parse (r.out)["error"], 2) << "no such sound";
    // Position 1 is the front, so BAB becomes CBAB.
    ASSERT_EQ (list ({ "add", "Live 2027", ids["C"], "--at", "1" }).exitCode, 0);
    EXPECT_EQ (names ("Live 2027"), "CBAB");
    // The first entry goes to the fourth and last place, which turns CBAB into BABC.
    ASSERT_EQ (list ({ "move", "Live 2027", "1", "4" }).exitCode, 0);
    EXPECT_EQ (names ("Live 2027"), "BABC");
    // Both positions refer to the list as it was before the command. BABC without its second and
    // third entries is BC; removing them one after the other with shifted positions would give BB
    // instead.
    ASSERT_EQ (list ({ "remove", "Live 2027", "2", "3" }).exitCode, 0);
    EXPECT_EQ (names ("Live 2027"), "BC");
    // The list has two entries now, so there is no position 3 to remove, and adding at 4 would
    // leave a gap. A move without a target, an unknown list and an unknown action follow.
    for (auto bad : { juce::StringArray{ "remove", "Live 2027", "3" }, juce::StringArray{ "move", "Live 2027", "1" },
                      juce::StringArray{ "add", "Live 2027", ids["A"], "--at", "4" },
                      juce::StringArray{ "show", "Nothing" }, juce::StringArray{ "frobnicate", "Live 2027" } })
        EXPECT_EQ (list (bad).exitCode, 1) << bad.joinIntoString (" ");
    EXPECT_EQ (names ("Live 2027"), "BC");

    ASSERT_EQ (list ({ "create", "Pads" }).exitCode, 0);
    ASSERT_EQ (list ({ "add", "Pads", ids["B"] }).exitCode, 0);
    // A list of this name exists, apart from the case, so the rename is refused and the old name
    // stays usable below.
    EXPECT_EQ (list ({ "rename", "Live 2027", "pads" }).exitCode, 1);
    ASSERT_EQ (list ({ "rename", "Live 2027", "Gig" }).exitCode, 0);
    // Gig still holds its two sounds, so renaming kept the contents.
    auto json = juce::JSON::parse (list ({}).out);
    ASSERT_EQ (json["lists"].size(), 2);
    EXPECT_EQ (json["lists"][0]["name"].toString(), "Gig");
    EXPECT_EQ ((int) json["lists"][0]["count"], 2);
    EXPECT_EQ (json["lists"][1]["name"].toString(), "Pads");

    // Too long for the room from the slot: said, and nothing written.
    const auto bytesOf = [] (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    };
    const auto before = bytesOf (dir.getChildFile ("bank.brsnlib"));
    // Gig has two sounds, but slot 500 is the last one. The command must refuse the whole list and
    // not place the first sound alone.
    r = list ({ "place", "Gig", "bank.brsnlib", "--from", "500" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (juce::JSON::parse (r.out)["message"].toString().contains ("from slot 500 there is room for 1"))
        << r.out;
    EXPECT_EQ (bytesOf (dir.getChildFile ("bank.brsnlib")), before);
    // The same limit holds for an export, where the start slot determines the numbers in the file.
    EXPECT_EQ (list ({ "export", "Gig", "late.syx", "--from", "500" }).exitCode, 1);
    EXPECT_FALSE (dir.getChildFile ("late.syx").exists());
    r = list ({ "send", "Gig", "--from", "500", "--simulated-device=seed.brsnlib",
                "--simulated-device-out=untouched.brsnlib" });
    EXPECT_EQ (r.exitCode, 1);
    // The memory saved at the end still has its seeded name in slot 500, so nothing was sent
    // before the refusal.
    EXPECT_EQ (nameAt (dir.getChildFile ("untouched.brsnlib"), 500), "Seed 500");

    // The two sounds take slots 10 and 11. With -o the result goes to a new file and the bank
    // itself must stay byte for byte the same.
    r = list ({ "place", "Gig", "bank.brsnlib", "--from", "10", "-o", "placed.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.out;
    EXPECT_EQ (nameAt (dir.getChildFile ("placed.brsnlib"), 1), "A Sound") << "the rest of the library stays";
    EXPECT_EQ (nameAt (dir.getChildFile ("placed.brsnlib"), 10), "B Sound");
    EXPECT_EQ (nameAt (dir.getChildFile ("placed.brsnlib"), 11), "C Sound");
    EXPECT_EQ (bytesOf (dir.getChildFile ("bank.brsnlib")), before);

    // A name without an extension becomes a folder with one program file for each sound, numbered
    // from the start slot. Slots 499 and 500 are just enough for two.
    r = list ({ "export", "Gig", "each", "--from", "499" });
    ASSERT_EQ (r.exitCode, 0) << r.out;
    EXPECT_TRUE (dir.getChildFile ("each/499 B Sound.brsnprog").existsAsFile());
    EXPECT_TRUE (dir.getChildFile ("each/500 C Sound.brsnprog").existsAsFile());
    // The extension selects a library here and SysEx further down. Starting at slot 2 puts B there
    // and C in slot 3.
    ASSERT_EQ (list ({ "export", "Gig", "gig.brsnlib", "--from", "2" }).exitCode, 0);
    EXPECT_EQ (nameAt (dir.getChildFile ("gig.brsnlib"), 3), "C Sound");
    ASSERT_EQ (list ({ "export", "Gig", "gig.syx" }).exitCode, 0);
    EXPECT_TRUE (dir.getChildFile ("gig.syx").existsAsFile());
    EXPECT_EQ (list ({ "export", "Gig", "x", "--as", "wav" }).exitCode, 1);

    // A send keeps one backup of the slots it replaces and reads them back.
    r = list (
        { "send", "Gig", "--from", "7", "--simulated-device=seed.brsnlib", "--simulated-device-out=after.brsnlib" });
    ASSERT_EQ (r.exitCode, 0) << r.out << r.err;
    json = juce::JSON::parse (r.out);
    // The name states the range replaced: two sounds from slot 7 on fill slots 7 and 8.
    EXPECT_TRUE (juce::File (json["backup"].toString()).getFileName().endsWith (" Programs 7-8.brsnlib")) << r.out;
    EXPECT_TRUE ((bool) json["verified"]);
    EXPECT_EQ (json["differingPrograms"].size(), 0);
    // The slot before the range must be untouched, which shows that only the selected programs
    // were written.
    EXPECT_EQ (nameAt (dir.getChildFile ("after.brsnlib"), 6), "Seed 6");
    EXPECT_EQ (nameAt (dir.getChildFile ("after.brsnlib"), 7), "B Sound");
    EXPECT_EQ (nameAt (dir.getChildFile ("after.brsnlib"), 8), "C Sound");
    // The backup keeps the old programs at their original slot numbers. The JSON gives an absolute
    // path, which getChildFile returns as it is.
    EXPECT_EQ (nameAt (dir.getChildFile (json["backup"].toString()), 7), "Seed 7");

    // Deleting a list deletes no sound.
    ASSERT_EQ (list ({ "delete", "Gig" }).exitCode, 0);
    EXPECT_EQ (list ({ "show", "Gig" }).exitCode, 1);
    // The sounds A, B and C and the init program, as many as before the list was deleted.
    EXPECT_EQ (
        (int) juce::JSON::parse (cli (dir, { "archive", "stats", "--archive", "db.sqlite", "--json" }).out)["sounds"],
        4);
    // The other list shares a sound with the deleted one and still has it.
    EXPECT_EQ (names ("Pads"), "B");

    // The actions of a list share one help text, so asking after send shows the usage of archive
    // list.
    r = cli (dir, { "archive", "list", "send", "--help" });
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.out.startsWith ("usage: brisane-cli archive list ")) << r.out;
    EXPECT_TRUE (cli (dir, { "archive", "--help" }).out.contains ("list [create|rename"));
}
