#include "midi/JuceMidiPortBackend.h"

#include <alsa/asoundlib.h>

namespace
{
// alsa-lib prints a line for every failed call (there are many on a machine
// without sound hardware); the failures are reported through results instead.
void quietAlsaErrors (const char*, int, const char*, int, const char*, ...) {}
} // namespace

JuceMidiPortBackend::JuceMidiPortBackend()
    : sender ([this] { senderLoop(); })
{
    snd_lib_error_set_handler (quietAlsaErrors);
}

JuceMidiPortBackend::~JuceMidiPortBackend()
{
    portWatcher.stop();
    closeInput();
    {
        std::lock_guard<std::mutex> l (queueLock);
        stopping = true;
    }
    signal.notify_all();
    sender.join();
    closeOutput();
}

juce::StringArray JuceMidiPortBackend::getInputNames()
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    juce::StringArray names;
    for (auto& device : juce::MidiInput::getAvailableDevices())
        names.add (device.name);
    return names;
}

juce::StringArray JuceMidiPortBackend::getOutputNames()
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    juce::StringArray names;
    for (auto& device : juce::MidiOutput::getAvailableDevices())
        names.add (device.name);
    return names;
}

bool JuceMidiPortBackend::openInput (int index, Receiver& receiver)
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    const auto devices = juce::MidiInput::getAvailableDevices();
    if (!juce::isPositiveAndBelow (index, devices.size()))
        return false;
    inputReceiver = &receiver;
    input = juce::MidiInput::openDevice (devices[index].identifier, this);
    if (input == nullptr)
    {
        inputReceiver = nullptr;
        return false;
    }
    input->start();
    return true;
}

void JuceMidiPortBackend::closeInput()
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    if (input != nullptr)
        input->stop();
    inputReceiver = nullptr;
    input.reset();
}

bool JuceMidiPortBackend::openOutput (int index, Receiver& receiver)
{
    juce::String identifier;
    {
        std::lock_guard<std::recursive_mutex> d (deviceLock);
        const auto devices = juce::MidiOutput::getAvailableDevices();
        if (!juce::isPositiveAndBelow (index, devices.size()))
            return false;
        identifier = devices[index].identifier;
    }
    auto opened = AlsaSequencerOutput::open (identifier, AlsaSequencerOutput::clientNameForThisProcess());
    if (opened == nullptr)
        return false;
    closeOutput();
    std::lock_guard<std::mutex> l (outputLock);
    output = std::move (opened);
    {
        std::lock_guard<std::mutex> s (stopLock);
        stoppable = output.get();
    }
    outputReceiver = &receiver;
    outputOpen = true;
    return true;
}

void JuceMidiPortBackend::closeOutput()
{
    outputOpen = false;
    {
        std::lock_guard<std::mutex> q (queueLock);
        outgoing.clear();
    }
    {
        // A long message under way to a slow port would otherwise hold the close for
        // as long as it takes.
        std::lock_guard<std::mutex> s (stopLock);
        if (stoppable != nullptr)
            stoppable->stop();
        stoppable = nullptr;
    }
    std::lock_guard<std::mutex> l (outputLock);
    output.reset();
    outputReceiver = nullptr;
}

bool JuceMidiPortBackend::send (const juce::uint8* data, size_t size)
{
    {
        std::lock_guard<std::mutex> l (queueLock);
        if (!outputOpen.load())
            return false;
        outgoing.emplace_back (data, data + size);
    }
    signal.notify_one();
    return true;
}

void JuceMidiPortBackend::senderLoop()
{
    juce::Thread::setCurrentThreadName ("MIDI sender");
    for (;;)
    {
        std::vector<juce::uint8> bytes;
        {
            std::unique_lock<std::mutex> q (queueLock);
            signal.wait (q, [this] { return stopping || !outgoing.empty(); });
            if (stopping)
                return;
            bytes = std::move (outgoing.front());
            outgoing.pop_front();
        }
        std::lock_guard<std::mutex> l (outputLock);
        if (output == nullptr || bytes.empty())
            continue;
        juce::String failure;
        const bool sent = output->write (bytes.data(), bytes.size(), failure);
        if (outputReceiver == nullptr || bytes[0] != 0xF0)
            continue;
        if (sent)
            outputReceiver->longMessageSent (bytes.size());
        else
            outputReceiver->longMessageFailed (bytes.size(), failure);
    }
}

void JuceMidiPortBackend::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // A SysEx answer from the synthesizer: it has taken in what was sent before.
    if (message.isSysEx())
    {
        std::lock_guard<std::mutex> s (stopLock);
        if (stoppable != nullptr)
            stoppable->peerAnswered();
    }
    if (auto* receiver = inputReceiver.load())
        receiver->bytesReceived (message.getRawData(), (size_t) message.getRawDataSize());
}

namespace
{
class ProbeInput : public MidiPortBackend::ProbePort, private juce::MidiInputCallback
{
public:
    ProbeInput (const juce::MidiDeviceInfo& device, MidiPortBackend::Receiver& r, std::recursive_mutex& lock)
        : receiver (r)
        , deviceLock (lock)
    {
        input = juce::MidiInput::openDevice (device.identifier, this);
        if (input != nullptr)
            input->start();
    }
    ~ProbeInput() override
    {
        // The last port of the framework's client takes the client with it.
        std::lock_guard<std::recursive_mutex> d (deviceLock);
        if (input != nullptr)
            input->stop();
        input.reset();
    }
    bool isOpen() const { return input != nullptr; }

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        receiver.bytesReceived (m.getRawData(), (size_t) m.getRawDataSize());
    }
    MidiPortBackend::Receiver& receiver;
    std::recursive_mutex& deviceLock;
    std::unique_ptr<juce::MidiInput> input;
};

class ProbeOutput : public MidiPortBackend::ProbePort
{
public:
    ProbeOutput (std::unique_ptr<juce::MidiOutput> o, std::recursive_mutex& lock)
        : output (std::move (o))
        , deviceLock (lock)
    {
    }
    ~ProbeOutput() override
    {
        std::lock_guard<std::recursive_mutex> d (deviceLock);
        output.reset();
    }
    bool send (const juce::uint8* data, size_t size) override
    {
        output->sendMessageNow (juce::MidiMessage (data, (int) size));
        return true;
    }

private:
    std::unique_ptr<juce::MidiOutput> output;
    std::recursive_mutex& deviceLock;
};
} // namespace

std::unique_ptr<MidiPortBackend::ProbePort> JuceMidiPortBackend::openProbeInput (int index, Receiver& receiver)
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    const auto devices = juce::MidiInput::getAvailableDevices();
    if (!juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;
    auto probe = std::make_unique<ProbeInput> (devices[index], receiver, deviceLock);
    return probe->isOpen() ? std::move (probe) : nullptr;
}

std::unique_ptr<MidiPortBackend::ProbePort> JuceMidiPortBackend::openProbeOutput (int index)
{
    std::lock_guard<std::recursive_mutex> d (deviceLock);
    const auto devices = juce::MidiOutput::getAvailableDevices();
    if (!juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;
    auto opened = juce::MidiOutput::openDevice (devices[index].identifier);
    return opened != nullptr ? std::make_unique<ProbeOutput> (std::move (opened), deviceLock) : nullptr;
}

bool JuceMidiPortBackend::watchPorts (PortChangeListener* listener)
{
    if (listener == nullptr)
    {
        portWatcher.stop();
        return true;
    }
    return portWatcher.start (*listener);
}
