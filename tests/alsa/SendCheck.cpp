// brsn-alsa-send: sends one SysEx message through the application's own MIDI backend
// (JuceMidiPortBackend, as a transfer does) to an output port named on the command
// line, and says whether the backend reported it sent or failed, for the checks over
// real ALSA ports.
//
//   brsn-alsa-send --port NAME --size N [--sent FILE] [--one-event]
//
// The message is F0, N-2 data bytes of a fixed pattern, F7; --sent writes it to FILE.
// --one-event sends it instead as the framework's own output does (one sequencer
// event, errors dropped): what the backend did before it had its own output.
// Exit 0 when the backend reported the message sent, 1 when failed, 2 on wrong use.
#include "midi/JuceMidiPortBackend.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace
{
struct Outcome : MidiPortBackend::Receiver
{
    void bytesReceived (const juce::uint8*, size_t) override {}
    void longMessageSent (size_t size) override
    {
        finish (true, "sent " + juce::String ((juce::int64) size) + " bytes");
    }
    void longMessageFailed (size_t size, const juce::String& reason) override
    {
        finish (false, "failed after " + juce::String ((juce::int64) size) + " bytes: " + reason);
    }
    void finish (bool ok, const juce::String& text)
    {
        std::lock_guard<std::mutex> l (lock);
        done = true;
        sent = ok;
        message = text;
        signal.notify_all();
    }
    std::mutex lock;
    std::condition_variable signal;
    bool done = false, sent = false;
    juce::String message;
};
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    auto value = [&args] (const char* name)
    {
        const int i = args.indexOf (name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : juce::String();
    };
    const auto portName = value ("--port");
    const int size = value ("--size").getIntValue();
    if (portName.isEmpty() || size < 2)
    {
        std::fprintf (stderr, "usage: brsn-alsa-send --port NAME --size N [--sent FILE] [--one-event]\n");
        return 2;
    }
    std::vector<juce::uint8> message ((size_t) size);
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = (juce::uint8) ((i * 7 + i / 128) & 0x7F);
    message.front() = 0xF0;
    message.back() = 0xF7;
    if (const auto sentPath = value ("--sent"); sentPath.isNotEmpty())
        juce::File (sentPath).replaceWithData (message.data(), message.size());

    if (args.contains ("--one-event"))
    {
        for (auto& device : juce::MidiOutput::getAvailableDevices())
            if (device.name == portName)
                if (auto output = juce::MidiOutput::openDevice (device.identifier))
                {
                    output->sendMessageNow (juce::MidiMessage (message.data(), (int) message.size()));
                    std::printf ("handed over as one event (nothing is reported)\n");
                    return 0;
                }
        std::fprintf (stderr, "no output port named %s\n", portName.toRawUTF8());
        return 2;
    }

    JuceMidiPortBackend backend;
    const int index = backend.getOutputNames().indexOf (portName);
    Outcome outcome;
    if (index < 0 || !backend.openOutput (index, outcome))
    {
        std::fprintf (stderr, "no output port named %s\n", portName.toRawUTF8());
        return 2;
    }
    const auto start = juce::Time::getMillisecondCounterHiRes();
    backend.send (message.data(), message.size());
    std::unique_lock<std::mutex> l (outcome.lock);
    outcome.signal.wait_for (l, std::chrono::minutes (5), [&outcome] { return outcome.done; });
    std::printf ("%s in %.0f ms\n", outcome.done ? outcome.message.toRawUTF8() : "no outcome",
                 juce::Time::getMillisecondCounterHiRes() - start);
    return outcome.done && outcome.sent ? 0 : 1;
}
