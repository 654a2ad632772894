#pragma once

#include <csignal>

namespace brisane_cli
{
// SIGINT and SIGTERM as a request to stop, for a command that runs until told: while
// one of these exists the signals only write a byte into a pipe, and `wait` blocks
// until one has come. The previous handlers are back once it is gone. One at a time.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();

    StopSignals (const StopSignals&) = delete;
    StopSignals& operator= (const StopSignals&) = delete;

    // False when the pipe could not be made (the signals then keep their old handlers).
    bool isReady() const { return ready; }
    // Blocks until SIGINT or SIGTERM has come (at once when one came already).
    void wait();

private:
    bool ready = false;
    struct sigaction oldInterrupt = {}, oldTerminate = {};
};
} // namespace brisane_cli
