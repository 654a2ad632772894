#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "archive SUBCOMMAND ...": the sound archive from the command line (add, search, show,
// tag, set, export, duplicates, stats). --archive PATH (or $BRISANE_ARCHIVE) names the
// database; without it the user's own archive is used.
int runArchive (juce::StringArray args, const CliOutput& output);
// The help text of "archive [SUBCOMMAND] --help".
const char* archiveHelp (const juce::StringArray& args);
} // namespace brisane_cli
