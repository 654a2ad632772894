#pragma once

#include "CliOutput.h"

namespace v58314_data
{
class LibraryData;
}

namespace brisane_cli
{
// "archive SUBCOMMAND ...": the sound archive from the command line (add, search, show,
// tag, set, export, duplicates, stats, snapshot, merge). --archive PATH (or $BRISANE_ARCHIVE) names the
// database; without it the user's own archive is used.
int runArchive (juce::StringArray args, const CliOutput& output);
// The archive a command uses: `path` when given, else $BRISANE_ARCHIVE, else the user's own.
juce::File archiveFileFor (const juce::String& path);
// Adds a library just received from the brisane to the archive; a line for the user (or the
// reason it could not be added, which fails nothing else).
juce::String addReceivedToArchive (const juce::File& archiveFile, const v58314_data::LibraryData& library,
                                   juce::var& json);
// A sound's or list's id as typed: digits only, above 0.
bool parseId (const juce::String& text, juce::int64& id);
// A time (ms since 1970) as ISO 8601; empty for 0 (never).
juce::String dateText (juce::int64 ms);
// The help text of "archive [SUBCOMMAND] --help".
const char* archiveHelp (const juce::StringArray& args);
} // namespace brisane_cli
