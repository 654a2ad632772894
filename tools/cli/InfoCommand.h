#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "info FILE": what a file of any of our kinds holds, chosen by its extension.
int runInfo (const juce::File& file, const CliOutput& output);
} // namespace brisane_cli
