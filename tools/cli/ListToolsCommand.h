#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "compare A B", "duplicates LIB" and "names LIB [--csv]": the program list's tools.
// Slots are numbered 1..500 as the list shows them.
bool isListToolCommand (const juce::String& command);
int runListTool (const juce::String& command, juce::StringArray args, const CliOutput& output);
} // namespace brisane_cli
