/*
 * Runs the subcommands that manage named sound lists in the archive, and turns a list into
 * programs for a library file, a device or exported files. runArchiveList checks the subcommand,
 * lets takeList look up the list named first, then either changes it through ArchiveLists or hands
 * the remaining arguments to a helper. Placing, sending and exporting share one path:
 * takeFirstSlot, then ArchiveListBank::programsFor, then the step that writes. People type
 * positions and slots from 1 and the calls below take them from 0, so the conversion happens here.
 * Each path returns an exit status, and typing mistakes are reported through usageError.
 */
#include "ArchiveListCommand.h"

#include "ArchiveCommand.h"
#include "TransferCommand.h"
#include "archive/ArchiveLists.h"
#include "commands/ArchiveListBank.h"
#include "commands/TransferService.h"
#include "file/LibraryFile.h"

namespace brisane_cli
{
using namespace v58314_archive;
using v58314_application::ArchiveExport;
using v58314_application::ArchiveListBank;

// The limits in this text are typed by hand, while takeFirstSlot checks against
// LibraryData::programCount, so a change to one needs a change to the other. In a raw string the
// line breaks and column spacing are part of the text.
const char* const archiveListHelp =
    R"(usage: brisane-cli archive list [SUBCOMMAND ARGUMENTS] [--archive PATH] [--json]

Your named, ordered lists of archive sounds ("Live 2027", "Pads for the album"). A sound
may stand in many lists and more than once in one; deleting a list deletes no sound.
Names are unique in any case. Positions and slots are numbered from 1.

  (nothing)                      every list with how many sounds it holds
  create NAME                    a new empty list
  rename NAME NEW                give a list another name
  delete NAME                    delete a list (its sounds stay in the archive)
  add NAME ID... [--at POSITION] add sounds by their archive IDs (at the end, or before POSITION)
  remove NAME POSITION...        take the entries at those positions out
  move NAME FROM TO              the entry at FROM moves to TO
  show NAME                      the list's sounds in order
  place NAME LIB.brsnlib [--from N] [-o OUT.brsnlib]
                                 the list's sounds into slots N, N+1, ... (default 1) of a
                                 library file (written to OUT, or back into LIB)
  send NAME [--from N] [--in NAME --out NAME] [--no-backup] [--no-verify]
                                 the list's sounds into slots N... of the brisane, after a
                                 backup of what they replace, then read back
  export NAME OUT [--as library|programs|syx] [--from N]
                                 a library (.brsnlib) with the sounds from slot N, one program
                                 file each (NNN Name.brsnprog, NNN the slot) into the folder
                                 OUT, or one SysEx file (.syx, or .mid) of their dumps; the
                                 kind follows OUT's extension unless --as says it

A list longer than the room from slot N to 500 is refused before anything is written.
Exit status: 0 on success, 1 on wrong usage (a name that names no list, a position or slot
that is not there, a list that does not fit), 2 when a file cannot be read or written,
3 and 4 as for send, 5 when the archive cannot be opened or used.
)";

namespace
{
// For mistakes in what was typed, including names and positions that don't exist; the message
// comes with a pointer to the list help. The return value is the exit status, so callers return it
// directly.
int usageError (const CliOutput& out, const juce::String& message)
{
    return out.usage (message, "brisane-cli archive list --help");
}

// For a failed Result from the archive itself, kept apart from usageError so that a script can
// tell a database problem from a wrong argument by the exit status.
int archiveFailure (const CliOutput& out, const juce::Result& r)
{
    return out.fail (Failure::archive, 0, r.getErrorMessage());
}

// Digits only, so "-1", "+1" and "1.5" are refused, while "007" gives 7. On false, number keeps
// its earlier value. Range checks are left to the caller.
bool parseNumber (const juce::String& text, int& number)
{
    // Nine digits reach at most 999999999, which fits an int, so getIntValue can't overflow. The
    // test for empty text is needed because containsOnly is true for an empty string.
    if (text.isEmpty() || text.length() > 9 || !text.containsOnly ("0123456789"))
        return false;
    number = text.getIntValue();
    return true;
}

// The one JSON form of a list, shared by the overview, show and each command that goes through
// changed, so a field added here appears in all of them.
juce::var listJson (const ArchiveLists::List& list)
{
    return CliOutput::object ({ { "id", list.id },
                                { "name", list.name },
                                { "count", list.count },
                                { "created", dateText (list.created) },
                                { "modified", dateText (list.modified) } });
}

// The list named by the first argument, taken out of the arguments.
bool takeList (juce::StringArray& args, ArchiveLists& lists, ArchiveLists::List& list, const CliOutput& out,
               int& status)
{
    // status is written only on failure; on success the caller's value stays and args holds just
    // what followed the name.
    if (args.isEmpty())
    {
        status = usageError (out, "a list name is needed");
        return false;
    }
    // A copy, because remove shifts the array and the error message below still needs the name.
    const auto name = args[0];
    args.remove (0);
    if (!lists.findList (name, list))
    {
        status = usageError (out, "There is no list named \"" + name + "\" in the archive.");
        return false;
    }
    return true;
}

// --from N (1..500, default 1) as a 0-based slot.
bool takeFirstSlot (juce::StringArray& args, int& firstSlot, const CliOutput& out, int& status)
{
    // Looked up before takeOption takes the option out of args. It lets a --from with an empty
    // value be refused instead of quietly meaning slot 1.
    const bool given = args.contains ("--from");
    const auto from = takeOption (args, "--from");
    int n = 1;
    if (given && (!parseNumber (from, n) || n < 1 || n > v58314_data::LibraryData::programCount))
    {
        status = usageError (out, "--from takes a slot from 1 to 500");
        return false;
    }
    // Typed slot 1 becomes 0 and slot 500 becomes 499.
    firstSlot = n - 1;
    return true;
}

// Reports a list after a change. It reads the list again by id because the caller's copy dates
// from before: after adding to a list of 3, that copy still says 3.
int changed (ArchiveLists& lists, juce::int64 id, const CliOutput& out, const juce::String& text)
{
    ArchiveLists::List list;
    lists.getList (id, list);
    out.result (listJson (list), text);
    return exitOk;
}

int runShowList (ArchiveLists& lists, const ArchiveLists::List& list, const CliOutput& out)
{
    std::vector<SoundArchive::Sound> sounds;
    if (auto r = lists.getSounds (list.id, sounds); r.failed())
        return archiveFailure (out, r);
    juce::String text;
    text << list.name << " (" << list.count << " sounds)\n";
    juce::Array<juce::var> entries;
    for (size_t i = 0; i < sounds.size(); ++i)
    {
        const auto& s = sounds[i];
        // Padding only widens a column and never cuts, so a name longer than 13 characters pushes
        // the rest of its row to the right.
        text << juce::String ((int) i + 1).paddedLeft (' ', 5) << "  " << juce::String (s.id).paddedLeft (' ', 7)
             << "  " << s.name.paddedRight (' ', 13) << s.mode.paddedRight (' ', 8) << s.wave1 << "/" << s.wave2
             << "\n";
        entries.add (CliOutput::object ({ { "position", (int) i + 1 },
                                          { "id", s.id },
                                          { "name", s.name },
                                          { "mode", s.mode },
                                          { "waves", juce::Array<juce::var>{ s.wave1, s.wave2 } },
                                          { "multi", s.multi },
                                          { "microtuning", s.tuning },
                                          { "rating", s.rating } }));
    }
    // show gives the same fields as the overview plus "sounds". listJson builds a new object on
    // each call, so adding a property here affects no other output.
    auto value = listJson (list);
    value.getDynamicObject()->setProperty ("sounds", entries);
    out.result (value, text);
    return exitOk;
}

// args is a copy, so taking options out of it doesn't reach the caller. An empty list isn't
// refused here, unlike in send.
int runPlace (juce::StringArray args, SoundArchive& archive, const ArchiveLists::List& list, const CliOutput& out)
{
    int status = exitOk, firstSlot = 0;
    if (!takeFirstSlot (args, firstSlot, out, status))
        return status;
    // Without this flag, a -o with an empty value would look like no -o at all, and the source
    // library would be overwritten.
    const bool hasOutput = args.contains ("-o");
    const auto output = takeOption (args, "-o");
    if (args.size() != 1 || (hasOutput && output.isEmpty()))
        return usageError (out, "place needs a list name and a library file (and -o OUT)");
    ArchiveListBank::Programs programs;
    // Done before the library is opened, so a list that doesn't fit ends with a usage error and no
    // file touched.
    if (auto r = ArchiveListBank::programsFor (archive, list.id, firstSlot, programs); r.failed())
        return usageError (out, r.getErrorMessage());
    const auto source = fileArgument (args[0]);
    auto library = std::make_unique<v58314_data::LibraryData>();
    // The whole library is read first because the programs are placed into it in memory and it is
    // then written out complete. A result other than 0 is the error code that readError reports.
    if (const int r = v58314_file::LibraryFileReader (*library).read (source); r != 0)
        return out.readError (r);
    ArchiveListBank::placeInto (*library, programs);
    const auto target = hasOutput ? fileArgument (output) : source;
    if (const int w = v58314_file::LibraryFileWriter (*library).write (target); w != 0)
        return out.writeError (w);
    out.result (CliOutput::object ({ { "written", target.getFullPathName() },
                                     { "firstSlot", firstSlot + 1 },
                                     { "programCount", (int) programs.size() } }),
                "placed " + juce::String (programs.size()) + " programs from slot " + juce::String (firstSlot + 1) +
                    " into " + target.getFullPathName() + "\n");
    return exitOk;
}

// Takes only --from for itself; the other options stay in args for runProgramSend.
int runSend (juce::StringArray args, SoundArchive& archive, const ArchiveLists::List& list, const CliOutput& out)
{
    int status = exitOk, firstSlot = 0;
    if (!takeFirstSlot (args, firstSlot, out, status))
        return status;
    ArchiveListBank::Programs programs;
    if (auto r = ArchiveListBank::programsFor (archive, list.id, firstSlot, programs); r.failed())
        return usageError (out, r.getErrorMessage());
    // Has to come before the slot range is worded: with no programs, a start at slot 10 would read
    // "10-9".
    if (programs.empty())
        return usageError (out, "The list \"" + list.name + "\" is empty: there is nothing to send.");
    // firstSlot counts from 0, so adding the size gives the last slot counted from 1: firstSlot 9
    // with 4 programs reads "10-13".
    const auto what = "\"" + list.name + "\" to slots " + juce::String (firstSlot + 1) + "-" +
                      juce::String (firstSlot + (int) programs.size());
    // The lambda refers to the local programs, so it may only be called before this function
    // returns.
    return runProgramSend (args, out, what,
                           [&programs] (v58314_application::TransferService& service)
                           { return ArchiveListBank::send (service, programs); });
}

int runExport (juce::StringArray args, SoundArchive& archive, const ArchiveLists::List& list, const CliOutput& out)
{
    int status = exitOk, firstSlot = 0;
    if (!takeFirstSlot (args, firstSlot, out, status))
        return status;
    // Marks that --as was typed, so an empty value is refused below instead of falling back to the
    // extension.
    const bool hasKind = args.contains ("--as");
    const auto kindText = takeOption (args, "--as");
    if (args.size() != 1)
        return usageError (out, "export needs a list name and where to write it");
    const auto target = fileArgument (args[0]);
    // Stays in force for any extension not matched below, or none: the target is then the folder
    // for single program files.
    auto kind = ArchiveExport::Kind::programFiles;
    const auto extension = target.getFileExtension().toLowerCase();
    // --as wins over the extension: "out.syx --as library" writes a library. Its values must be
    // typed in lower case, whereas the extension was lowered above, so ".SYX" works too.
    if (hasKind)
    {
        if (kindText == "library")
            kind = ArchiveExport::Kind::library;
        else if (kindText == "syx")
            kind = ArchiveExport::Kind::sysEx;
        else if (kindText != "programs")
            return usageError (out, "--as takes library, programs or syx");
    }
    else if (extension == ".brsnlib")
        kind = ArchiveExport::Kind::library;
    else if (extension == ".syx" || extension == ".mid")
        kind = ArchiveExport::Kind::sysEx;
    ArchiveListBank::Programs programs;
    if (auto r = ArchiveListBank::programsFor (archive, list.id, firstSlot, programs); r.failed())
        return usageError (out, r.getErrorMessage());
    if (kind == ArchiveExport::Kind::sysEx && programs.empty())
        return usageError (out, "The list \"" + list.name + "\" is empty: a SysEx file would hold nothing.");
    // Filled by exportTo. The JSON result names each file in it, while the text line names only
    // the target.
    juce::Array<juce::File> written;
    if (const int w = ArchiveListBank::exportTo (kind, target, programs, written); w != 0)
        return out.writeError (w);
    juce::Array<juce::var> files;
    for (const auto& f : written)
        files.add (f.getFullPathName());
    out.result (
        CliOutput::object (
            { { "written", files }, { "firstSlot", firstSlot + 1 }, { "programCount", (int) programs.size() } }),
        "wrote " + juce::String (programs.size()) + " programs from slot " + juce::String (firstSlot + 1) + " to " +
            target.getFullPathName() + "\n");
    return exitOk;
}
} // namespace

int runArchiveList (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    ArchiveLists lists (archive);
    if (args.isEmpty())
    {
        std::vector<ArchiveLists::List> all;
        if (auto r = lists.getLists (all); r.failed())
            return archiveFailure (out, r);
        juce::String text;
        juce::Array<juce::var> values;
        for (const auto& l : all)
        {
            text << juce::String (l.count).paddedLeft (' ', 5) << "  " << l.name << "\n";
            values.add (listJson (l));
        }
        text << (int) all.size() << " lists\n";
        out.result (CliOutput::object ({ { "lists", values } }), text);
        return exitOk;
    }
    const auto sub = args[0];
    args.remove (0);
    int status = exitOk;
    // Handled before takeList, which fails on a name that has no list yet.
    if (sub == "create")
    {
        if (args.size() != 1)
            return usageError (out, "create needs one name (in quotes when it has blanks)");
        ArchiveLists::List existing;
        // The message uses the stored name, which may differ in case from the one typed.
        if (lists.findList (args[0], existing))
            return usageError (out, "There is a list named \"" + existing.name + "\" already.");
        const auto name = args[0].trim();
        if (name.isEmpty() || name.length() > ArchiveLists::maximumNameLength)
            return usageError (out, "a list's name has 1 to " + juce::String (ArchiveLists::maximumNameLength) +
                                        " characters");
        juce::int64 id = 0;
        if (auto r = lists.create (name, id); r.failed())
            return archiveFailure (out, r);
        return changed (lists, id, out, "created the list \"" + args[0].trim() + "\"\n");
    }
    // Checked before the list lookup, so a mistyped subcommand is reported as such and not as a
    // missing list. A new subcommand needs an entry here and its own branch below, since whatever
    // matches no branch runs as export.
    static const juce::StringArray known{
        "rename", "delete", "add", "remove", "move", "show", "place", "send", "export"
    };
    if (!known.contains (sub))
        return usageError (out, "unknown list subcommand " + sub);
    ArchiveLists::List list;
    if (!takeList (args, lists, list, out, status))
        return status;

    if (sub == "rename")
    {
        if (args.size() != 1 || args[0].trim().isEmpty() || args[0].trim().length() > ArchiveLists::maximumNameLength)
            return usageError (out, "rename needs a list name and a new name (1 to 100 characters)");
        ArchiveLists::List other;
        // A match on the list itself is allowed, so "pads" can be renamed to "Pads" although names
        // are unique in any case.
        if (lists.findList (args[0], other) && other.id != list.id)
            return usageError (out, "There is a list named \"" + other.name + "\" already.");
        if (auto r = lists.rename (list.id, args[0]); r.failed())
            return archiveFailure (out, r);
        return changed (lists, list.id, out, "renamed \"" + list.name + "\" to \"" + args[0].trim() + "\"\n");
    }
    if (sub == "delete")
    {
        if (!args.isEmpty())
            return usageError (out, "delete takes one list name");
        if (auto r = lists.remove (list.id); r.failed())
            return archiveFailure (out, r);
        // list is a copy made before the removal, so its name and count can still be reported.
        out.result (CliOutput::object ({ { "deleted", list.name }, { "count", list.count } }),
                    "deleted the list \"" + list.name + "\" (its " + juce::String (list.count) +
                        " sounds stay in the archive)\n");
        return exitOk;
    }
    if (sub == "add")
    {
        const bool hasAt = args.contains ("--at");
        const auto at = takeOption (args, "--at");
        // One past the end means append. For a list of 3, --at takes 1 to 4, and the default 4
        // goes to addSounds as index 3.
        int position = list.count + 1;
        if (hasAt && (!parseNumber (at, position) || position < 1 || position > list.count + 1))
            return usageError (out, "--at takes a position from 1 to " + juce::String (list.count + 1));
        if (args.isEmpty())
            return usageError (out, "add needs a list name and sound IDs");
        // Each ID is checked before addSounds runs, so one wrong ID leaves the list as it was. An
        // ID typed twice is kept twice, as a sound may stand in a list more than once.
        std::vector<juce::int64> ids;
        for (const auto& a : args)
        {
            juce::int64 id = 0;
            SoundArchive::Sound sound;
            if (!parseId (a, id))
                return usageError (out, "not a sound ID: " + a);
            if (!archive.getSound (id, sound))
                return out.fail (Failure::noSuchSound, 0, "There is no sound " + a + " in the archive.");
            ids.push_back (id);
        }
        if (auto r = lists.addSounds (list.id, ids, position - 1); r.failed())
            return archiveFailure (out, r);
        return changed (lists, list.id, out,
                        "added " + juce::String (ids.size()) + " sounds to \"" + list.name + "\"\n");
    }
    if (sub == "remove" || sub == "move")
    {
        // Positions refer to the list as it stands before the command, and remove passes them in
        // one call. Taken out one at a time they would shift: once entry 2 is gone, the old entry
        // 3 is at 2. In an empty list every position is refused.
        std::vector<int> positions;
        for (const auto& a : args)
        {
            int p = 0;
            if (!parseNumber (a, p) || p < 1 || p > list.count)
                return usageError (out, "\"" + list.name + "\" has " + juce::String (list.count) +
                                            " sounds: positions go from 1 to " + juce::String (list.count));
            positions.push_back (p - 1);
        }
        if (sub == "move" && positions.size() != 2)
            return usageError (out, "move needs a list name, a position and the position it moves to");
        // Only remove can get here with no positions, since move has been held to exactly two.
        if (positions.empty())
            return usageError (out, "remove needs a list name and positions");
        const auto r =
            sub == "move" ? lists.move (list.id, positions[0], positions[1]) : lists.removeEntries (list.id, positions);
        if (r.failed())
            return archiveFailure (out, r);
        return changed (lists, list.id, out,
                        (sub == "move" ? "moved an entry of \"" : "removed entries of \"") + list.name + "\"\n");
    }
    if (sub == "show")
        return args.isEmpty() ? runShowList (lists, list, out) : usageError (out, "show takes one list name");
    if (sub == "place")
        return runPlace (args, archive, list, out);
    if (sub == "send")
        return runSend (args, archive, list, out);
    return runExport (args, archive, list, out);
}
} // namespace brisane_cli
