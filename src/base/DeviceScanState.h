#pragma once

#include <atomic>

namespace v58314_application
{
// False while a port scan runs; quitting is refused meanwhile. Cleared whenever a
// scan starts and set again by the scanner when it ends.
extern std::atomic<bool> deviceScanFinished;
} // namespace v58314_application
