#include "base/DiagnosticOutput.h"

#include <cstdarg>
#include <cstdio>

namespace application
{
void printDiagnostic (const char* format, ...)
{
    va_list args;
    va_start (args, format);
    std::vprintf (format, args);
    va_end (args);
    std::fflush (stdout);
}
} // namespace application
