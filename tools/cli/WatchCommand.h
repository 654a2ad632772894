#pragma once

#include "CliOutput.h"

namespace brisane_cli
{
// "ports --watch": the port lists, then every port that appears or disappears and
// every change of the connection to the brisane, as they happen (one JSON object a
// line with --json), until SIGINT or SIGTERM ends it with status 0.
int runPortsWatch (const CliOutput& output);
} // namespace brisane_cli
