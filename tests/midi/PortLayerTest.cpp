/*
 * Tests the port layer from both ends: how incoming bytes are cut into messages, when ports may be
 * opened, and how data travels through the delivery thread. The parser table calls parseInput
 * directly, with no port open. The other tests attach a virtual device to the backend, so that Out
 * reaches the device and sendToHost comes back to the listener. Recorder and Device collect what
 * arrives under a lock and let the test wait on a condition, because delivery happens on another
 * thread.
 */
#include "midi/CVTXMidi.h"
#include "midi/VirtualMidiPortBackend.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace
{
// Records what the port layer delivers, as text: "short 90 3C 40", "sysex F0 .. F7".
struct Recorder : CVTXMidiListener
{
    std::mutex lock;
    std::condition_variable changed;
    juce::StringArray events;
    size_t rawBytes = 0;

    // Group size 1 puts a space between the bytes. JUCE writes hex digits in lower case, hence the
    // conversion to match the expected texts.
    static juce::String hex (const CVTXMidiMessage& m)
    {
        return juce::String::toHexString (m.getData(), (int) m.getSize(), 1).toUpperCase();
    }
    void add (const juce::String& e)
    {
        {
            // The inner block releases the lock before the notification, so a woken waiter can
            // take it straight away.
            std::lock_guard<std::mutex> l (lock);
            events.add (e);
        }
        changed.notify_all();
    }
    void shortMessageReceived (CVTXMidi*, const CVTXMidiMessage& m) override { add ("short " + hex (m)); }
    void sysExReceived (CVTXMidi*, const CVTXMidiMessage& m) override { add ("sysex " + hex (m)); }
    void rawSysExData (CVTXMidi*, size_t length, const juce::uint8*) override { rawBytes += length; }
    // Completions go into the same list as the messages, so they count for waitFor and their place
    // among the events can be checked.
    void sendCompleted (CVTXMidi*, size_t count) override { add ("sent " + juce::String ((int) count)); }

    bool waitFor (int count, int ms = 2000)
    {
        std::unique_lock<std::mutex> l (lock);
        // The condition is tested before sleeping, so events that came earlier count too. The
        // result is false if fewer than count events are there when the time is up.
        return changed.wait_for (l, std::chrono::milliseconds (ms), [&] { return events.size() >= count; });
    }
};

struct Device : VirtualMidiDevice
{
    // Guards received, which the delivery thread fills while the test waits. Bytes are appended as
    // one stream, without borders between messages.
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<juce::uint8> received;
    void receiveFromHost (const juce::uint8* d, size_t n) override
    {
        {
            std::lock_guard<std::mutex> l (lock);
            received.insert (received.end(), d, d + n);
        }
        arrived.notify_all();
    }
    // The bytes delivered so far once `count` have arrived, or at the deadline.
    size_t waitForBytes (size_t count, int milliseconds = 2000)
    {
        std::unique_lock<std::mutex> l (lock);
        arrived.wait_for (l, std::chrono::milliseconds (milliseconds),
                          [this, count] { return received.size() >= count; });
        return received.size();
    }
};

// Takes ints so that the tests can write plain hex lists; a vector of bytes would need a cast for
// each value that is not a constant. Each value is cut to 8 bits.
std::vector<juce::uint8> bytes (std::initializer_list<int> values)
{
    std::vector<juce::uint8> v;
    for (int x : values)
        v.push_back ((juce::uint8) x);
    return v;
}
} // namespace

TEST (PortLayer, ParserTable)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<juce::uint8>> buffers;
        juce::StringArray expected;
    };
    // A data byte counts only behind its status byte: after 90 3C 40 the bytes 3E 40 are skipped
    // and C0 05 is read next. F6, F8 and FE stand alone, C0, D0, F1 and F3 take one data byte, 90,
    // B0 and F2 take two. Only SysEx is carried over from one buffer to the next; a short message
    // is not.
    const Case cases[] = {
        { "SysEx split over two buffers arrives once, whole",
          { bytes ({ 0xF0, 0x42, 0x30 }), bytes ({ 0x00, 0x01, 0xF7 }) },
          { "sysex F0 42 30 00 01 F7" } },
        { "a clock byte inside SysEx comes separately",
          { bytes ({ 0xF0, 0x01, 0xF8, 0x02, 0xF7 }) },
          { "short F8", "sysex F0 01 02 F7" } },
        { "a note-on abandons the SysEx and is delivered",
          { bytes ({ 0xF0, 0x01, 0x02, 0x90, 0x3C, 0x40 }) },
          { "short 90 3C 40" } },
        { "no running status: stray data bytes are skipped",
          { bytes ({ 0x90, 0x3C, 0x40, 0x3E, 0x40, 0xC0, 0x05 }) },
          { "short 90 3C 40", "short C0 05" } },
        { "message lengths by status",
          { bytes ({ 0xF1, 0x10, 0xF3, 0x01, 0xF6, 0xFE, 0xF2, 0x01, 0x02, 0xD0, 0x40 }) },
          { "short F1 10", "short F3 01", "short F6", "short FE", "short F2 01 02", "short D0 40" } },
        { "a short message cut by the buffer end is dropped", { bytes ({ 0x90, 0x3C }), bytes ({ 0x40 }) }, {} },
        { "text after the SysEx is parsed normally",
          { bytes ({ 0xF0, 0x7E, 0xF7, 0xB0, 0x07, 0x64 }) },
          { "sysex F0 7E F7", "short B0 07 64" } },
    };
    for (auto& c : cases)
    {
        // A new port for each case, so that a SysEx left open by one case cannot run into the
        // next.
        VirtualMidiPortBackend backend;
        CVTXMidi midi (backend);
        Recorder r;
        midi.addListener (&r);
        // One call per buffer, since the border between two buffers is what some of the cases are
        // about.
        for (auto& b : c.buffers)
            midi.parseInput (b.data(), b.size());
        EXPECT_EQ (r.events, c.expected) << c.what;
        midi.removeListener (&r);
    }
}

TEST (PortLayer, OpeningByIndexAndName)
{
    // Declared before backend and port and therefore destroyed after them, as the backend is given
    // this device.
    Device device;
    VirtualMidiPortBackend backend;
    backend.attach ("brisane (simulated) IN", "brisane (simulated) OUT", device);
    CVTXMidi midi (backend);
    midi.Create();

    // One input is attached, so 0 is the only valid index and 1 is the first one beyond the end.
    EXPECT_FALSE (midi.MidiInOpen (1)) << "index equal to the device count";
    EXPECT_EQ (midi.getInputDeviceIndex(), -1);
    EXPECT_FALSE (midi.MidiOutOpen ("BRISANE (simulated) OUT")) << "names compare with case";
    EXPECT_FALSE (midi.MidiInOpen (-1));
    EXPECT_TRUE (midi.MidiInOpen ("brisane (simulated) IN"));
    // Index 0 is valid and is refused only because an input is open; the output below opens
    // independently of it.
    EXPECT_FALSE (midi.MidiInOpen (0)) << "already open";
    EXPECT_TRUE (midi.MidiOutOpen (0));
    EXPECT_EQ (midi.getOutputDeviceName (0), "brisane (simulated) OUT");
    testing::internal::CaptureStdout();
    EXPECT_EQ (midi.getInputDeviceName (5), "");
    // The printed line is compared letter by letter, its spelling included.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Faild to midiInGetDevCaps()\n");

    midi.MidiInClose();
    midi.MidiOutClose();
    EXPECT_FALSE (midi.Out (CVTXMidiMessage (bytes ({ 0x90, 1, 2 }))));
    EXPECT_FALSE (midi.SendShort (0x90, 1, 2)) << "no output open";
    midi.Destroy();
}

TEST (PortLayer, EndToEndThroughTheDeliveryThread)
{
    Device device;
    VirtualMidiPortBackend backend;
    backend.attach ("in", "out", device);
    CVTXMidi midi (backend);
    midi.Create();
    Recorder r;
    midi.addListener (&r);
    ASSERT_TRUE (midi.MidiInOpen (0));
    ASSERT_TRUE (midi.MidiOutOpen (0));

    // A 1181-byte SysEx goes out without waiting; completion is told later.
    std::vector<juce::uint8> big (1181, 0x11);
    // The filler 0x11 is below 0x80, so no byte between F0 and F7 can be taken for a status byte.
    big.front() = 0xF0;
    big.back() = 0xF7;
    EXPECT_TRUE (midi.Out (CVTXMidiMessage (big)));
    EXPECT_TRUE (midi.SendShort (0x90, 0x3C, 0x40));
    ASSERT_TRUE (r.waitFor (1));
    // Only the SysEx reports completion. The short message adds no event, which is why the reply
    // can be expected at index 1 further down.
    EXPECT_EQ (r.events[0], "sent 1181");

    // The device answers in small pieces; the listener gets one whole message.
    const auto reply = bytes ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x51, 0x23, 0xF7 });
    // Eight calls of one byte each: the raw callback adds up to 8 bytes while the parser still
    // delivers a single message.
    for (auto b : reply)
        backend.sendToHost (device, &b, 1);
    ASSERT_TRUE (r.waitFor (2));
    EXPECT_EQ (r.events[1], "sysex F0 42 30 00 01 51 23 F7");
    EXPECT_EQ (r.rawBytes, reply.size());
    // Both messages reach the device; the delivery runs on its own thread.
    EXPECT_EQ (device.waitForBytes (1181u + 3), 1181u + 3);

    // After closing, what the device still sends goes nowhere.
    midi.MidiInClose();
    backend.sendToHost (device, reply.data(), reply.size());
    // Here false is the good outcome: no third event turns up within 200 ms.
    EXPECT_FALSE (r.waitFor (3, 200));
    midi.removeListener (&r);
    midi.Destroy();
}
