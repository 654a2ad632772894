#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "receive", "send", "receive-programs" and "receive-user": transfers with the
// synthesizer (or the simulated one), a progress bar on a terminal.
int runTransfer (const juce::String& command, juce::StringArray args, const CliOutput& output);
} // namespace brisane_cli
