#pragma once

#include "CliOutput.h"

#include <optional>
#include <vector>

namespace brisane_cli
{
// "export-syx" and "import-syx": SysEx files (.syx, or standard MIDI files) of a library.
int runExportSyx (juce::StringArray args, const CliOutput& output);
int runImportSyx (juce::StringArray args, const CliOutput& output);

// "1,5-9" as program slots 0..499 (numbered 1..500 as the program list shows them);
// nothing on any malformed part.
std::optional<std::vector<int>> parseSlotRanges (const juce::String& text);
} // namespace brisane_cli
