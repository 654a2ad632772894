#include "StopSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace brisane_cli
{
namespace
{
// The handler only writes a byte here; `wait` reads it from the other end.
int stopPipe[2] = { -1, -1 };

extern "C" void stopSignalled (int)
{
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] const auto written = ::write (stopPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

StopSignals::StopSignals()
{
    if (pipe2 (stopPipe, O_CLOEXEC) != 0)
        return;
    struct sigaction stop = {};
    stop.sa_handler = stopSignalled;
    sigemptyset (&stop.sa_mask);
    sigaction (SIGINT, &stop, &oldInterrupt);
    sigaction (SIGTERM, &stop, &oldTerminate);
    ready = true;
}

StopSignals::~StopSignals()
{
    if (!ready)
        return;
    sigaction (SIGINT, &oldInterrupt, nullptr);
    sigaction (SIGTERM, &oldTerminate, nullptr);
    for (int& fd : stopPipe)
    {
        ::close (fd);
        fd = -1;
    }
}

void StopSignals::wait()
{
    char byte = 0;
    while (::read (stopPipe[0], &byte, 1) < 0 && errno == EINTR)
    {
    }
    // Left for a later wait: the request stays.
    [[maybe_unused]] const auto written = ::write (stopPipe[1], &byte, 1);
}
} // namespace brisane_cli
