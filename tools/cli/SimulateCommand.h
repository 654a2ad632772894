#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "simulate [LIB.brsnlib] [--simulated-fault=NAME[:K]]... [--name NAME]
// [--simulated-device-out=OUT.brsnlib]": the simulated brisane as an ALSA sequencer
// client with the ports "NAME IN" and "NAME OUT", answering until SIGINT or SIGTERM;
// then its memory goes to OUT when asked. Exit status 3 without a sequencer.
int runSimulate (juce::StringArray args, const CliOutput& output);
} // namespace brisane_cli
