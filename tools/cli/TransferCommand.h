#pragma once

#include "CliOutput.h"

#include <functional>

namespace v58314_application
{
class TransferService;
}

namespace brisane_cli
{
// "receive", "send", "receive-programs" and "receive-user": transfers with the
// synthesizer (or the simulated one), a progress bar on a terminal.
int runTransfer (const juce::String& command, juce::StringArray args, const CliOutput& output);

// Sends programs as "send" sends a library: the ports (--in/--out or a search), the backup
// of what they replace and the read-back of their slots (--no-backup, --no-verify), the
// progress line. `write` runs the write on the service made here; `what` names it in the
// result. Any other argument left in `args` is wrong usage.
int runProgramSend (juce::StringArray args, const CliOutput& output, const juce::String& what,
                    const std::function<int (v58314_application::TransferService&)>& write);
} // namespace brisane_cli
