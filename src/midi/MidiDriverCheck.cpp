/*
 * Looks up the identifiers of the chosen port pair through the manager's backend and compares them
 * with the expected driver's.
 */
#include "midi/MidiDriverCheck.h"

#include "midi/MidiDeviceManager.h"

namespace midi
{
bool MidiDriverCheck::isDriverAcceptable (MidiDeviceManager& devices)
{
    const int in = devices.getInputDeviceIndex();
    const int out = devices.getOutputDeviceIndex();
    if (in < 0 || out < 0)
        return true;

    auto& backend = devices.getBackend();
    int inMaker = 0, inProduct = 0, outMaker = 0, outProduct = 0;
    const bool inReported = backend.getDeviceIdentifiers (true, in, inMaker, inProduct);
    const bool outReported = backend.getDeviceIdentifiers (false, out, outMaker, outProduct);
    // Without identifiers there is nothing to tell the driver by.
    if (!inReported && !outReported)
        return true;
    // One port reporting alone fails, and so does a swapped pair: an input giving 55 and 6 is
    // refused.
    return inReported && outReported && inMaker == makerId && inProduct == inputProductId && outMaker == makerId &&
           outProduct == outputProductId;
}
} // namespace midi
