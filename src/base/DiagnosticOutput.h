#pragma once

namespace application
{
// Writes one printf-formatted diagnostic line to standard output. These lines are
// never shown to the user and never change behaviour.
void printDiagnostic (const char* format, ...)
#if defined(__GNUC__)
    __attribute__ ((format (printf, 1, 2)))
#endif
    ;
} // namespace application
