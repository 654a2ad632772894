// The SysEx analyzer on one received message, and the 7-bit unpacker on its body.
#include "FuzzSupport.h"
#include "midi/SysExCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    using namespace v58314_midi;
    const auto info = MidiMessageAnalyzer::analyze (CVTXMidiMessage (data, size));
    (void) info.data.getSize();

    // The unpacker reads no further than it is given, whatever length it expects.
    if (size > 0)
    {
        const size_t count = (size_t) data[0] * 9;
        std::vector<juce::uint8> out (count + 1);
        unpackSevenBit (data + 1, size - 1, count, out.data());
    }
    return 0;
}
