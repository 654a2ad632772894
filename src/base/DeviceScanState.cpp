#include "base/DeviceScanState.h"

namespace v58314_application
{
std::atomic<bool> deviceScanFinished{ true };
}
