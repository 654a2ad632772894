#pragma once

#include "CliOutput.h"

namespace v58314_archive
{
class SoundArchive;
}

namespace brisane_cli
{
// "archive list [SUBCOMMAND ...]": the archive's lists of sounds, and a list made a bank
// (placed into a library file, sent to the synthesizer, exported).
int runArchiveList (juce::StringArray args, v58314_archive::SoundArchive& archive, const CliOutput& output);
// The help text of "archive list --help".
extern const char* const archiveListHelp;
} // namespace brisane_cli
