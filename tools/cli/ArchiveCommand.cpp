#include "ArchiveCommand.h"

#include "ArchiveListCommand.h"

#include "archive/ArchiveImporter.h"
#include "archive/ArchiveMerge.h"
#include "archive/ArchiveQuery.h"
#include "archive/ArchiveSnapshot.h"
#include "archive/SimilarSounds.h"
#include "archive/SoundArchive.h"
#include "commands/ArchiveExport.h"
#include "commands/SysExArchiveReader.h"
#include "data/LibraryData.h"
#include "file/FileReaderWriter.h"

#include <iostream>

namespace brisane_cli
{
using namespace v58314_archive;

namespace
{
const char* const archiveUsage = R"(usage: brisane-cli archive SUBCOMMAND [ARGUMENTS] [--archive PATH] [--json]

The sound archive: every sound of the files added to it, each record stored once with the
places it was found (its occurrences), and your own tags, rating, favourite and comment.

Subcommands:
  add PATH...                    add files and folders (searched through with their subfolders):
                                 .brsnlib, .brsnprog, .brsnpreset, .ibrsnpreset, .brsn_all,
                                 .syx and .mid
  search QUERY [--sort name|date|type] [--desc] [--limit N]
                                 the sounds a query finds (see "archive search --help")
  show ID                        one sound: its data, tags and occurrences
  tag ID WORD... [--remove]      add (or remove) tags
  set ID [--favourite on|off] [--hidden on|off] [--rating 0..5] [--comment TEXT]
                                 change your own data on a sound
  export QUERY OUT.brsnlib       write the first 500 sounds a query finds as a library
  duplicates [--limit N]         sounds found more than once, and names different sounds have had
  similar ID [--limit N] [--hidden]
                                 the sounds nearest to one by their sound parameters
  stats                          how many sounds, occurrences and sources the archive holds
  list [create|rename|delete|add|remove|move|show|place|send|export ...]
                                 your lists of sounds, and a list made a bank from slot N
                                 (see "archive list --help")
  snapshot OUT.sqlite [--force]  a consistent copy of the archive while it is in use
  merge OTHER.sqlite             bring another archive's sounds, your data and lists in

--archive PATH (or the variable BRISANE_ARCHIVE) names the database; the default is
$XDG_DATA_HOME/brisane-librarian/archive.sqlite (~/.local/share/... without it).
Exit status: 0 on success, 1 on wrong usage or an ID that names no sound, 2 when a file
cannot be read or written (archive add: when a file was skipped; the others are added),
5 when the archive cannot be opened or used.
)";

struct SubcommandHelp
{
    const char* name;
    const char* text;
};

const SubcommandHelp subcommandHelp[] = {
    { "add", R"(usage: brisane-cli archive add PATH... [--archive PATH] [--json]

Adds the sounds of files and folders to the archive. A folder is searched through with its
subfolders for libraries (.brsnlib), program files (.brsnprog), preset packages (.brsnpreset,
.ibrsnpreset), ToneBench libraries (.brsn_all) and SysEx files (.syx, .mid). A file added
before with the same content adds nothing. Each file that cannot be read is skipped and
named with the reason (exit status 2); the others are added. No file is changed.
)" },
    { "search",
      R"(usage: brisane-cli archive search QUERY [--sort name|date|type] [--desc] [--limit N] [--archive PATH] [--json]

Lists the sounds a query finds (at most N, default 200; "total" counts them all).
Words find sounds whose names, tags, comment or source file names have words starting
with them (in Japanese tags and comments, containing them); quotes keep signs and blanks
inside a word. A minus in front of a word or filter takes the sounds it does not match
(-pad, -fav, -tag:warm; -after: is before:). Filters:
  mode:poly  wave:saw  multi:vpm  tuning:equal   the list's texts, matched at their start
  tag:WORD   source:TEXT (in a source's path)    rating:N (at least N)
  fav        hidden (hidden sounds are otherwise left out)
  after:YYYY-MM-DD  before:YYYY-MM-DD            first added on or after / before that day
An empty query lists every sound.
)" },
    { "show", R"(usage: brisane-cli archive show ID [--archive PATH] [--json]

Shows one sound: its name, voice mode, waves, multi type, microtuning, your tags, rating,
favourite, hidden and comment, and every place it was found with the slot and name there.
)" },
    { "tag", R"(usage: brisane-cli archive tag ID WORD... [--remove] [--archive PATH] [--json]

Adds the words as tags of the sound (kept in lower case); with --remove, removes them.
)" },
    { "set",
      R"(usage: brisane-cli archive set ID [--favourite on|off] [--hidden on|off] [--rating 0..5] [--comment TEXT] [--archive PATH] [--json]

Changes your own data on a sound.
)" },
    { "export",
      R"(usage: brisane-cli archive export QUERY OUT.brsnlib [--sort name|date|type] [--desc] [--archive PATH] [--json]

Writes the first 500 sounds the query finds (in the order asked for) as a library file,
from slot 1 on; the slots after them stay initialized programs.
)" },
    { "duplicates", R"(usage: brisane-cli archive duplicates [--limit N] [--archive PATH] [--json]

Lists the sounds found more than once (most occurrences first) and the names that
different sounds have had, at most N of each (default 200).
)" },
    { "similar", R"(usage: brisane-cli archive similar ID [--limit N] [--hidden] [--archive PATH] [--json]

Lists the sounds nearest to sound ID by their sound parameters, nearest first, with their
distance (0: the same parameters; the name, the slot and the sequence are not compared).
Every byte of the parameters counts by how far apart it is; the voice mode, the waves, the
multi type and the microtuning count more, as the same or not. At most N (1 to 500, default
20); sounds as near as each other come in the order of their IDs. Hidden sounds are left
out unless --hidden is given.
)" },
    { "stats", R"(usage: brisane-cli archive stats [--archive PATH] [--json]

Counts the sounds, occurrences and sources of the archive.
)" },
    { "snapshot", R"(usage: brisane-cli archive snapshot OUT.sqlite [--force] [--archive PATH] [--json]

Writes a copy of the archive as it is at one moment, also while the window or another
command adds to it (neither waits for the copy). The copy is one file, written under a
temporary name beside OUT and renamed when complete, so a failure leaves no half file; it
is an archive like any other (--archive OUT.sqlite opens it). OUT must not exist; --force
replaces it. Carry it to another computer with any file tool, and merge it there.
)" },
    { "merge", R"(usage: brisane-cli archive merge OTHER.sqlite [--archive PATH] [--json]

Brings another archive (a snapshot from another computer, say) into this one, all or
nothing: its sounds (a sound both have is one, under the name first found here), their
names and occurrences, its sources, tags and lists. OTHER is only read; an archive of an
older version is read through a copy brought up to date. Where both have a sound, its
favourite, hidden, rating and comment come from the side where they were changed last
(on a tie yours stay), and the tags of both are kept. A list is matched by name in any
case: one only OTHER has comes in; of one both have, the one changed last wins whole.
Merging the same file again changes nothing. A merge cannot be undone: take a snapshot
first, which is the way back.
)" },
};

int usageError (const CliOutput& out, const juce::String& message)
{
    return out.usage (message, "brisane-cli archive --help");
}

// The archive could not be opened, read or written.
int archiveFailure (const CliOutput& out, const juce::String& message)
{
    return out.fail (Failure::archive, 0, message);
}

int noSuchSound (const CliOutput& out, const juce::String& id)
{
    return out.fail (Failure::noSuchSound, 0, "There is no sound " + id + " in the archive.");
}

bool takeFlag (juce::StringArray& args, const juce::String& name)
{
    const bool present = args.contains (name);
    args.removeString (name);
    return present;
}

juce::var soundJson (const SoundArchive::Sound& sound)
{
    juce::Array<juce::var> tags;
    for (const auto& t : sound.tags)
        tags.add (t);
    return CliOutput::object ({ { "id", sound.id },
                                { "name", sound.name },
                                { "soundDigest", sound.digest },
                                { "mode", sound.mode },
                                { "waves", juce::Array<juce::var>{ sound.wave1, sound.wave2 } },
                                { "multi", sound.multi },
                                { "microtuning", sound.tuning },
                                { "favourite", sound.favourite },
                                { "hidden", sound.hidden },
                                { "rating", sound.rating },
                                { "comment", sound.comment },
                                { "tags", tags },
                                { "occurrences", sound.occurrences },
                                { "firstSource", sound.firstSource },
                                { "added", dateText (sound.firstAdded) } });
}

juce::String soundLine (const SoundArchive::Sound& sound)
{
    juce::String line;
    line << juce::String (sound.id).paddedLeft (' ', 7) << "  " << sound.name.paddedRight (' ', 13)
         << sound.mode.paddedRight (' ', 8) << (sound.wave1 + "/" + sound.wave2).paddedRight (' ', 9)
         << sound.multi.paddedRight (' ', 7) << sound.tuning.paddedRight (' ', 14)
         << juce::String::repeatedString ("*", sound.rating).paddedRight (' ', 6)
         << juce::String (sound.occurrences).paddedLeft (' ', 4) << "  " << sound.firstSource << "\n";
    return line;
}

bool parseSearchOptions (juce::StringArray& args, SoundArchive::SearchOptions& options, juce::String& error)
{
    options.descending = takeFlag (args, "--desc");
    const bool hasSort = args.contains ("--sort");
    const auto sort = takeOption (args, "--sort");
    if (sort == "date")
        options.sort = SoundArchive::SearchOptions::Sort::dateAdded;
    else if (sort == "type")
        options.sort = SoundArchive::SearchOptions::Sort::type;
    else if (hasSort && sort != "name")
    {
        error = "--sort takes name, date or type";
        return false;
    }
    const bool hasLimit = args.contains ("--limit");
    const auto limit = takeOption (args, "--limit");
    if (hasLimit)
    {
        if (limit.isEmpty() || limit.length() > 6 || !limit.containsOnly ("0123456789"))
        {
            error = "--limit takes a number";
            return false;
        }
        options.limit = limit.getIntValue();
    }
    return true;
}

int runAdd (const juce::StringArray& args, SoundArchive& archive, const CliOutput& out)
{
    if (args.isEmpty())
        return usageError (out, "add needs files or folders");
    ArchiveImporter importer (archive);
    v58314_application::SysExArchiveReader::registerWith (importer);
    juce::Array<juce::File> paths;
    for (const auto& a : args)
        paths.add (fileArgument (a));
    const auto report = importer.add (paths);

    juce::String text;
    text << "added " << report.filesAdded << " files (" << report.occurrences << " occurrences, " << report.newSounds
         << " new sounds)";
    if (report.filesUnchanged > 0)
        text << ", " << report.filesUnchanged << " added before";
    text << "\n";
    juce::Array<juce::var> skipped;
    for (const auto& s : report.skipped)
    {
        text << "skipped " << s.file.getFullPathName() << ": " << s.reason << "\n";
        skipped.add (CliOutput::object ({ { "file", s.file.getFullPathName() }, { "reason", s.reason } }));
    }
    // The files are stored; the next open of the archive makes them searchable.
    if (report.notMerged.isNotEmpty())
        text << "not yet searchable (the next use of the archive completes it): " << report.notMerged << "\n";
    out.result (CliOutput::object ({ { "added", report.filesAdded },
                                     { "unchanged", report.filesUnchanged },
                                     { "occurrences", report.occurrences },
                                     { "newSounds", report.newSounds },
                                     { "skipped", skipped },
                                     { "notMerged", report.notMerged } }),
                text);
    // A file skipped is a file that could not be read; an index the archive could not
    // bring up to date is the archive's.
    if (!report.skipped.empty())
        return exitFile;
    return report.notMerged.isEmpty() ? exitOk : exitArchive;
}

int runSearch (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    SoundArchive::SearchOptions options;
    juce::String error;
    if (!parseSearchOptions (args, options, error))
        return usageError (out, error);
    if (args.size() > 1)
        return usageError (out, "search takes one query (in quotes when it has several words)");
    ArchiveQuery query;
    if (!ArchiveQuery::parse (args[0], query, error))
        return usageError (out, error);
    std::vector<SoundArchive::Sound> sounds;
    juce::int64 total = 0;
    if (auto r = archive.search (query, options, sounds); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    if (auto r = archive.count (query, total); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    juce::String text;
    juce::Array<juce::var> results;
    for (const auto& sound : sounds)
    {
        text << soundLine (sound);
        results.add (soundJson (sound));
    }
    text << sounds.size() << " of " << total << " sounds\n";
    out.result (CliOutput::object ({ { "total", total }, { "results", results } }), text);
    return exitOk;
}

int runShow (const juce::StringArray& args, SoundArchive& archive, const CliOutput& out)
{
    juce::int64 id = 0;
    if (args.size() != 1 || !parseId (args[0], id))
        return usageError (out, "show needs one sound ID");
    SoundArchive::Sound sound;
    if (!archive.getSound (id, sound))
        return noSuchSound (out, args[0]);
    auto value = soundJson (sound);
    juce::String text;
    text << sound.name << " (sound " << sound.id << ")\n"
         << "  type " << sound.mode << ", waves " << sound.wave1 << "/" << sound.wave2 << ", multi " << sound.multi
         << ", microtuning " << sound.tuning << "\n"
         << "  rating " << sound.rating << (sound.favourite ? ", favourite" : "") << (sound.hidden ? ", hidden" : "")
         << "\n";
    if (!sound.tags.isEmpty())
        text << "  tags " << sound.tags.joinIntoString (" ") << "\n";
    if (sound.comment.isNotEmpty())
        text << "  comment " << sound.comment << "\n";
    text << "  digest " << sound.digest << "\n  occurrences:\n";
    juce::Array<juce::var> places;
    for (const auto& o : archive.getOccurrences (id))
    {
        const auto slot = o.slot >= 0 ? juce::String (o.slot + 1) : juce::String ("-");
        text << "    " << o.name.paddedRight (' ', 13) << "slot " << slot.paddedRight (' ', 4) << o.kind << " "
             << o.path << (o.received != 0 ? " received " + dateText (o.received) : juce::String()) << "\n";
        places.add (CliOutput::object ({ { "kind", o.kind },
                                         { "path", o.path },
                                         { "slot", o.slot >= 0 ? juce::var (o.slot + 1) : juce::var() },
                                         { "name", o.name },
                                         { "received", dateText (o.received) },
                                         { "added", dateText (o.added) } }));
    }
    value.getDynamicObject()->setProperty ("places", places);
    out.result (value, text);
    return exitOk;
}

int runTag (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    const bool remove = takeFlag (args, "--remove");
    juce::int64 id = 0;
    if (args.size() < 2 || !parseId (args[0], id))
        return usageError (out, "tag needs a sound ID and words");
    auto words = args;
    words.remove (0);
    const auto r = remove ? archive.removeTags (id, words) : archive.addTags (id, words);
    if (r.failed())
        return archiveFailure (out, r.getErrorMessage());
    SoundArchive::Sound sound;
    archive.getSound (id, sound);
    juce::Array<juce::var> tags;
    for (const auto& t : sound.tags)
        tags.add (t);
    out.result (CliOutput::object ({ { "id", id }, { "tags", tags } }),
                "sound " + juce::String (id) + " tags: " + sound.tags.joinIntoString (" ") + "\n");
    return exitOk;
}

int runSet (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    const bool hasFavourite = args.contains ("--favourite"), hasHidden = args.contains ("--hidden");
    const bool hasRating = args.contains ("--rating"), hasComment = args.contains ("--comment");
    const auto favourite = takeOption (args, "--favourite"), hidden = takeOption (args, "--hidden");
    const auto rating = takeOption (args, "--rating"), comment = takeOption (args, "--comment");
    juce::int64 id = 0;
    const auto onOff = [] (const juce::String& v) { return v == "on" || v == "off"; };
    if (args.size() != 1 || !parseId (args[0], id) || (hasFavourite && !onOff (favourite)) ||
        (hasHidden && !onOff (hidden)) || (hasRating && (rating.length() != 1 || !rating.containsOnly ("012345"))))
        return usageError (
            out, "set needs a sound ID and --favourite on|off, --hidden on|off, --rating 0..5 or --comment TEXT");
    if (!(hasFavourite || hasHidden || hasRating || hasComment))
        return usageError (out, "set needs something to change");
    SoundArchive::Sound sound;
    if (!archive.getSound (id, sound))
        return noSuchSound (out, args[0]);
    juce::Result r = juce::Result::ok();
    if (hasFavourite && r.wasOk())
        r = archive.setFavourite (id, favourite == "on");
    if (hasHidden && r.wasOk())
        r = archive.setHidden (id, hidden == "on");
    if (hasRating && r.wasOk())
        r = archive.setRating (id, rating.getIntValue());
    if (hasComment && r.wasOk())
        r = archive.setComment (id, comment);
    if (r.failed())
        return archiveFailure (out, r.getErrorMessage());
    archive.getSound (id, sound);
    out.result (soundJson (sound), "sound " + juce::String (id) + " changed\n");
    return exitOk;
}

int runExport (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    SoundArchive::SearchOptions options;
    juce::String error;
    if (!parseSearchOptions (args, options, error))
        return usageError (out, error);
    if (args.size() != 2)
        return usageError (out, "export needs a query and an output library");
    ArchiveQuery query;
    if (!ArchiveQuery::parse (args[0], query, error))
        return usageError (out, error);
    options.limit = v58314_data::LibraryData::programCount;
    std::vector<SoundArchive::Sound> sounds;
    if (auto r = archive.search (query, options, sounds); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    std::vector<juce::int64> ids;
    for (const auto& sound : sounds)
        ids.push_back (sound.id);
    int slot = 0;
    const auto target = fileArgument (args[1]);
    if (const int w = v58314_application::ArchiveExport::libraryTo (target, archive, ids, &slot); w != 0)
        return out.writeError (w);
    out.result (CliOutput::object ({ { "written", target.getFullPathName() }, { "programCount", slot } }),
                "wrote " + juce::String (slot) + " programs to " + target.getFullPathName() + "\n");
    return exitOk;
}

int runDuplicates (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    SoundArchive::SearchOptions options;
    juce::String error;
    if (!parseSearchOptions (args, options, error))
        return usageError (out, error);
    if (!args.isEmpty())
        return usageError (out, "duplicates takes no arguments");
    std::vector<SoundArchive::Sound> sounds;
    std::vector<SoundArchive::NameClash> clashes;
    if (auto r = archive.soundsWithSeveralOccurrences (options.limit, sounds); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    if (auto r = archive.namesWithSeveralSounds (options.limit, clashes); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    juce::String text ("Sounds found more than once:\n");
    juce::Array<juce::var> several, names;
    for (const auto& sound : sounds)
    {
        text << soundLine (sound);
        several.add (soundJson (sound));
    }
    text << "Names of different sounds:\n";
    for (const auto& clash : clashes)
    {
        juce::StringArray ids;
        juce::Array<juce::var> idList;
        for (auto id : clash.soundIds)
        {
            ids.add (juce::String (id));
            idList.add (id);
        }
        text << "  " << clash.name.paddedRight (' ', 13) << ids.joinIntoString (", ") << "\n";
        names.add (CliOutput::object ({ { "name", clash.name }, { "sounds", idList } }));
    }
    out.result (CliOutput::object ({ { "sounds", several }, { "names", names } }), text);
    return exitOk;
}

int runSimilar (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    SimilarSounds::Options options;
    options.includeHidden = takeFlag (args, "--hidden");
    const bool hasLimit = args.contains ("--limit");
    const auto limit = takeOption (args, "--limit");
    if (hasLimit)
    {
        options.limit = limit.length() <= 3 && limit.containsOnly ("0123456789") ? limit.getIntValue() : 0;
        if (options.limit < 1 || options.limit > SimilarSounds::maximumLimit)
            return usageError (out, "--limit takes a number from 1 to 500");
    }
    juce::int64 id = 0;
    if (args.size() != 1 || !parseId (args[0], id))
        return usageError (out, "similar needs one sound ID");
    SoundArchive::Sound sound;
    if (!archive.getSound (id, sound))
        return noSuchSound (out, args[0]);
    SimilarSounds similar (archive);
    if (auto r = similar.update(); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    std::vector<SimilarSounds::Match> matches;
    if (!similar.findNearest (id, options, matches))
        return noSuchSound (out, args[0]);
    juce::String text;
    text << "Sounds like " << sound.name << " (sound " << sound.id << "), nearest first:\n";
    juce::Array<juce::var> results;
    for (const auto& match : matches)
    {
        SoundArchive::Sound near;
        if (!archive.getSound (match.id, near))
            continue;
        text << juce::String (match.distance).paddedLeft (' ', 6) << soundLine (near);
        auto value = soundJson (near);
        value.getDynamicObject()->setProperty ("distance", match.distance);
        results.add (value);
    }
    text << results.size() << " sounds\n";
    out.result (CliOutput::object ({ { "sound", soundJson (sound) },
                                     { "maximumDistance", SimilarSounds::maximumDistance },
                                     { "results", results } }),
                text);
    return exitOk;
}

int runStats (const juce::StringArray& args, SoundArchive& archive, const CliOutput& out)
{
    if (!args.isEmpty())
        return usageError (out, "stats takes no arguments");
    SoundArchive::Stats stats;
    if (auto r = archive.getStats (stats); r.failed())
        return archiveFailure (out, r.getErrorMessage());
    out.result (CliOutput::object ({ { "sounds", stats.sounds },
                                     { "occurrences", stats.occurrences },
                                     { "sources", stats.sources },
                                     { "file", archive.getFile().getFullPathName() } }),
                juce::String (stats.sounds) + " sounds, " + juce::String (stats.occurrences) + " occurrences, " +
                    juce::String (stats.sources) + " sources in " + archive.getFile().getFullPathName() + "\n");
    return exitOk;
}

int runSnapshot (juce::StringArray args, SoundArchive& archive, const CliOutput& out)
{
    ArchiveSnapshot::Options options;
    options.replace = takeFlag (args, "--force");
    if (args.size() != 1)
        return usageError (out, "snapshot needs one output file");
    const auto target = fileArgument (args[0]);
    ArchiveSnapshot::Failure why;
    const auto r = ArchiveSnapshot::write (archive.getDatabase().getHandle(), target, options, why);
    if (why == ArchiveSnapshot::Failure::targetExists)
        return out.fail (Failure::write, file::writeDeleteFile, r.getErrorMessage());
    if (why == ArchiveSnapshot::Failure::target)
        return out.fail (Failure::write, file::writeWriteData, r.getErrorMessage());
    if (r.failed())
        return archiveFailure (out, r.getErrorMessage());
    out.result (CliOutput::object ({ { "written", target.getFullPathName() },
                                     { "archive", archive.getFile().getFullPathName() },
                                     { "bytes", target.getSize() } }),
                "wrote a snapshot of " + archive.getFile().getFullPathName() + " to " + target.getFullPathName() +
                    "\n");
    return exitOk;
}

int runMerge (const juce::StringArray& args, SoundArchive& archive, const CliOutput& out)
{
    if (args.size() != 1)
        return usageError (out, "merge needs one other archive");
    const auto other = fileArgument (args[0]);
    ArchiveMerge::Report report;
    ArchiveMerge::Failure why;
    if (auto r = ArchiveMerge::merge (archive, other, report, why); r.failed())
    {
        if (why == ArchiveMerge::Failure::other)
            return out.fail (Failure::read, other.existsAsFile() ? file::readInvalidType : file::readOpenFile,
                             r.getErrorMessage());
        return archiveFailure (out, r.getErrorMessage());
    }
    juce::String text;
    text << "merged " << other.getFullPathName() << " into " << archive.getFile().getFullPathName() << "\n"
         << "  sounds: " << report.newSounds << " new, " << report.knownSounds << " here already\n"
         << "  occurrences: " << report.newOccurrences << " new; sources: " << report.newSources << " new, "
         << report.knownSources << " here already\n"
         << "  names: " << report.newNames << " new; tags: " << report.newTags << " new; lists: " << report.newLists
         << " new\n"
         << "  where both differed, taken from the other (changed there last): " << report.userDataTaken
         << " sounds' own data, " << report.listsTaken << " lists; kept: " << report.userDataKept
         << " sounds' own data, " << report.listsKept << " lists\n";
    out.result (
        CliOutput::object (
            { { "merged", other.getFullPathName() },
              { "archive", archive.getFile().getFullPathName() },
              { "newSounds", report.newSounds },
              { "knownSounds", report.knownSounds },
              { "newOccurrences", report.newOccurrences },
              { "newSources", report.newSources },
              { "knownSources", report.knownSources },
              { "newNames", report.newNames },
              { "newTags", report.newTags },
              { "newLists", report.newLists },
              { "userData",
                CliOutput::object ({ { "taken", report.userDataTaken }, { "kept", report.userDataKept } }) },
              { "lists", CliOutput::object ({ { "taken", report.listsTaken }, { "kept", report.listsKept } }) } }),
        text);
    return exitOk;
}
} // namespace

juce::File archiveFileFor (const juce::String& given)
{
    auto path = given;
    if (path.isEmpty())
        path = juce::SystemStats::getEnvironmentVariable ("BRISANE_ARCHIVE", {});
    return path.isNotEmpty() ? fileArgument (path) : ArchiveDatabase::getDefaultFile();
}

juce::String addReceivedToArchive (const juce::File& archiveFile, const v58314_data::LibraryData& library,
                                   juce::var& json)
{
    SoundArchive archive;
    SoundArchive::AddResult added;
    auto r = archive.open (archiveFile);
    if (r.wasOk())
        r = ArchiveImporter::addReceivedLibrary (archive, library, juce::Time::currentTimeMillis(), added);
    if (r.failed())
    {
        json = CliOutput::object (
            { { "file", archiveFile.getFullPathName() }, { "added", false }, { "message", r.getErrorMessage() } });
        return "not added to the archive: " + r.getErrorMessage() + "\n";
    }
    json = CliOutput::object ({ { "file", archiveFile.getFullPathName() },
                                { "added", true },
                                { "occurrences", added.occurrences },
                                { "newSounds", added.newSounds },
                                { "alreadyPresent", added.alreadyPresent } });
    if (added.alreadyPresent)
        return "the archive holds this memory already\n";
    return "added to the archive: " + juce::String (added.newSounds) + " new sounds\n";
}

const char* archiveHelp (const juce::StringArray& args)
{
    if (args.size() > 1 && args[1] == "list")
        return archiveListHelp;
    for (const auto& help : subcommandHelp)
        if (args.size() > 1 && args[1] == help.name)
            return help.text;
    return archiveUsage;
}

bool parseId (const juce::String& text, juce::int64& id)
{
    if (text.isEmpty() || text.length() > 18 || !text.containsOnly ("0123456789"))
        return false;
    id = text.getLargeIntValue();
    return id > 0;
}

juce::String dateText (juce::int64 ms) { return ms == 0 ? juce::String() : juce::Time (ms).toISO8601 (true); }

int runArchive (juce::StringArray args, const CliOutput& out)
{
    const bool hasPath = args.contains ("--archive");
    auto path = takeOption (args, "--archive");
    if (hasPath && path.isEmpty())
        return usageError (out, "--archive needs a path");
    if (args.isEmpty())
        return usageError (out, "archive needs a subcommand");
    const auto subcommand = args[0];
    args.remove (0);
    static const juce::StringArray known{ "add",        "search", "show",    "tag",  "set",      "export",
                                          "duplicates", "stats",  "similar", "list", "snapshot", "merge" };
    if (!known.contains (subcommand))
        return usageError (out, "unknown archive subcommand " + subcommand);
    if (subcommand == "search" && args.isEmpty())
        args.add ({});

    const auto file = archiveFileFor (path);
    SoundArchive archive;
    if (auto r = archive.open (file); r.failed())
        return archiveFailure (out, r.getErrorMessage());

    if (subcommand == "add")
        return runAdd (args, archive, out);
    if (subcommand == "search")
        return runSearch (args, archive, out);
    if (subcommand == "show")
        return runShow (args, archive, out);
    if (subcommand == "tag")
        return runTag (args, archive, out);
    if (subcommand == "set")
        return runSet (args, archive, out);
    if (subcommand == "export")
        return runExport (args, archive, out);
    if (subcommand == "duplicates")
        return runDuplicates (args, archive, out);
    if (subcommand == "similar")
        return runSimilar (args, archive, out);
    if (subcommand == "list")
        return runArchiveList (args, archive, out);
    if (subcommand == "snapshot")
        return runSnapshot (args, archive, out);
    if (subcommand == "merge")
        return runMerge (args, archive, out);
    return runStats (args, archive, out);
}
} // namespace brisane_cli
