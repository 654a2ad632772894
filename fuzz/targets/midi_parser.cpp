// The port layer's byte parser, fed the input in buffers whose sizes the input chooses:
// each buffer is one length byte (0 means the largest buffer) and that many bytes.
#include "FuzzSupport.h"
#include "midi/CVTXMidi.h"
#include "midi/VirtualMidiPortBackend.h"

namespace
{
struct Collector : CVTXMidiListener
{
    size_t messages = 0;
    void shortMessageReceived (CVTXMidi*, const CVTXMidiMessage& m) override { check (m, false); }
    void sysExReceived (CVTXMidi*, const CVTXMidiMessage& m) override { check (m, true); }
    void check (const CVTXMidiMessage& m, bool sysEx)
    {
        ++messages;
        // A delivered message is whole: SysEx from F0 to F7, others led by a status byte.
        const auto* b = static_cast<const juce::uint8*> (m.getData());
        if (m.getSize() == 0 || b[0] < 0x80 || (sysEx && (b[0] != 0xF0 || b[m.getSize() - 1] != 0xF7)))
            __builtin_trap();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    // One backend for the whole run: it starts a thread of its own. The port is new for
    // every input, so no half-assembled message carries over from the one before.
    static VirtualMidiPortBackend backend;
    CVTXMidi port (backend);
    Collector collector;
    port.addListener (&collector);
    size_t pos = 0;
    while (pos < size)
    {
        size_t length = data[pos++];
        if (length == 0)
            length = CVTXMidi::inputBufferSize;
        length = std::min (length, size - pos);
        port.parseInput (data + pos, length);
        pos += length;
    }
    port.removeListener (&collector);
    return 0;
}
