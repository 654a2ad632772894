#include "midi/CVTXMidi.h"

#include <cstdio>
#include <thread>

namespace
{
// Driver failures are traced here; the trace writes nothing.
void trace (const char*, const char*) {}
} // namespace

CVTXMidi::CVTXMidi (MidiPortBackend& b)
    : backend (b)
{
}

CVTXMidi::~CVTXMidi()
{
    MidiOutClose();
    MidiInClose();
    Destroy();
}

bool CVTXMidi::Create (const juce::String&)
{
    std::lock_guard<std::mutex> lock (queueLock);
    if (deliveryThread != nullptr)
        return true;
    running = true;
    deliveryThread = std::make_unique<std::thread> ([this] { deliveryLoop(); });
    return true;
}

bool CVTXMidi::Destroy()
{
    {
        std::lock_guard<std::mutex> lock (queueLock);
        if (deliveryThread == nullptr)
            return true;
        running = false;
    }
    queueSignal.notify_all();
    deliveryThread->join();
    deliveryThread.reset();
    return true;
}

void CVTXMidi::deliveryLoop()
{
    juce::Thread::setCurrentThreadName ("CVTXMidi delivery");
    for (;;)
    {
        Event event;
        {
            std::unique_lock<std::mutex> lock (queueLock);
            queueSignal.wait (lock, [this] { return !running || !queue.empty(); });
            if (!running && queue.empty())
                return;
            event = std::move (queue.front());
            queue.pop_front();
        }
        if (event.kind != Event::Kind::received)
        {
            const juce::ScopedLock lock (listenerLock);
            for (size_t i = 0; i < listeners.size(); ++i)
                if (event.kind == Event::Kind::sent)
                    listeners[i]->sendCompleted (this, event.sentSize);
                else if (event.kind == Event::Kind::sendFailed)
                    listeners[i]->sendFailed (this, event.sentSize, event.reason);
                else
                    listeners[i]->portDisconnected (this);
        }
        else if (!closing.load())
        {
            // Delivered in pieces no larger than a driver buffer.
            for (size_t pos = 0; pos < event.bytes.size(); pos += inputBufferSize)
                parseInput (event.bytes.data() + pos, std::min ((size_t) inputBufferSize, event.bytes.size() - pos));
        }
    }
}

void CVTXMidi::bytesReceived (const juce::uint8* data, size_t size)
{
    if (size == 0 || closing.load() || inputIndex.load() < 0)
        return;
    {
        std::lock_guard<std::mutex> lock (queueLock);
        Event e;
        e.bytes.assign (data, data + size);
        queue.push_back (std::move (e));
    }
    queueSignal.notify_one();
}

void CVTXMidi::post (Event event)
{
    {
        std::lock_guard<std::mutex> lock (queueLock);
        queue.push_back (std::move (event));
    }
    queueSignal.notify_one();
}

void CVTXMidi::longMessageSent (size_t size)
{
    Event e;
    e.kind = Event::Kind::sent;
    e.sentSize = size;
    post (std::move (e));
}

void CVTXMidi::longMessageFailed (size_t size, const juce::String& reason)
{
    {
        std::lock_guard<std::mutex> lock (stateLock);
        lastSendFailure = reason;
    }
    Event e;
    e.kind = Event::Kind::sendFailed;
    e.sentSize = size;
    e.reason = reason;
    post (std::move (e));
}

void CVTXMidi::portDisconnected()
{
    // Set before the listeners are told, so that a task made meanwhile sees it.
    disconnected = true;
    Event e;
    e.kind = Event::Kind::disconnected;
    post (std::move (e));
}

juce::String CVTXMidi::getLastSendFailure() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return lastSendFailure;
}

bool CVTXMidi::MidiInOpen (int index)
{
    if (inputIndex.load() >= 0)
    {
        trace ("CVTXMidi::MidiInOpen() - %s", "MIDI IN already opened.");
        return false;
    }
    if (index < 0 || index >= getNumInputDevices())
    {
        trace ("CVTXMidi::MidiInOpen() - %s", "Not found MIDI IN device.");
        return false;
    }
    closing = false;
    disconnected = false;
    {
        std::lock_guard<std::mutex> lock (stateLock);
        assembler.reset();
        receivingSysEx = false;
    }
    inputIndex = index; // set first, so the first bytes are not dropped
    if (!backend.openInput (index, *this))
    {
        inputIndex = -1;
        trace ("CVTXMidi::MidiInOpen() - %s", "Faild to midiInOpen()");
        return false;
    }
    return true;
}

bool CVTXMidi::MidiInOpen (const juce::String& name)
{
    const auto names = backend.getInputNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == name) // exact, case-sensitive
            return MidiInOpen (i);
    return false;
}

void CVTXMidi::MidiInClose()
{
    if (inputIndex.load() < 0)
        return;
    inputIndex = -1;
    closing = true;
    backend.closeInput();
    std::lock_guard<std::mutex> lock (queueLock);
    // What was received but not yet delivered goes with the port.
    for (auto it = queue.begin(); it != queue.end();)
        it = it->kind != Event::Kind::received ? std::next (it) : queue.erase (it);
}

bool CVTXMidi::MidiOutOpen (int index)
{
    if (outputIndex.load() >= 0)
    {
        trace ("CVTXMidi::MidiOutOpen() - %s", "MIDI OUT already opened.");
        return false;
    }
    if (index < 0 || index >= getNumOutputDevices())
    {
        trace ("CVTXMidi::MidiOutOpen() - %s", "Not found MIDI OUT device.");
        return false;
    }
    if (!backend.openOutput (index, *this))
    {
        trace ("CVTXMidi::MidiOutOpen() - %s", "Faild to midiOutOpen()");
        return false;
    }
    disconnected = false;
    {
        std::lock_guard<std::mutex> lock (stateLock);
        lastSendFailure = {};
    }
    outputIndex = index;
    return true;
}

bool CVTXMidi::MidiOutOpen (const juce::String& name)
{
    const auto names = backend.getOutputNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return MidiOutOpen (i);
    return false;
}

void CVTXMidi::MidiOutClose()
{
    if (outputIndex.load() < 0)
        return;
    outputIndex = -1;
    backend.closeOutput();
}

bool CVTXMidi::Out (const CVTXMidiMessage& message)
{
    if (outputIndex.load() < 0 || message.getSize() == 0)
        return false;
    if (message.isSysEx())
        return backend.send (message.getData(), message.getSize());
    const int length = CVTXMidiMessage::lengthForStatus (message.getStatus());
    const juce::uint8 bytes[3]{ message.getStatus(), message.getData1(), message.getData2() };
    return backend.send (bytes, (size_t) length);
}

bool CVTXMidi::SendShort (juce::uint8 status, juce::uint8 data1, juce::uint8 data2)
{
    const juce::uint8 bytes[3]{ status, data1, data2 };
    return Out (CVTXMidiMessage (bytes, 3));
}

void CVTXMidi::addListener (CVTXMidiListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.push_back (listener);
}

void CVTXMidi::removeListener (CVTXMidiListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    auto it = std::find (listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase (it);
}

juce::String CVTXMidi::getInputDeviceName (int index)
{
    const auto names = backend.getInputNames();
    if (!juce::isPositiveAndBelow (index, names.size()))
    {
        std::printf ("Faild to midiInGetDevCaps()\n");
        return {};
    }
    return names[index];
}

juce::String CVTXMidi::getOutputDeviceName (int index)
{
    const auto names = backend.getOutputNames();
    if (!juce::isPositiveAndBelow (index, names.size()))
    {
        std::printf ("Faild to midiOutGetDevCaps()\n");
        return {};
    }
    return names[index];
}

bool CVTXMidi::isReceivingSysEx() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return receivingSysEx;
}

void CVTXMidi::receivingSysExChanged (bool value)
{
    std::lock_guard<std::mutex> lock (stateLock);
    receivingSysEx = value;
}

void CVTXMidi::shortMessage (const CVTXMidiMessage& message)
{
    const juce::ScopedLock lock (listenerLock);
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->shortMessageReceived (this, message);
}

void CVTXMidi::sysExMessage (const CVTXMidiMessage& message, const juce::uint8* raw, size_t rawLength)
{
    const juce::ScopedLock lock (listenerLock);
    for (size_t l = 0; l < listeners.size(); ++l)
        listeners[l]->rawSysExData (this, rawLength, raw);
    for (size_t l = 0; l < listeners.size(); ++l)
        listeners[l]->sysExReceived (this, message);
}

void CVTXMidi::sysExContinues (const juce::uint8* data, size_t size)
{
    const juce::ScopedLock lock (listenerLock);
    for (size_t l = 0; l < listeners.size(); ++l)
        listeners[l]->rawSysExData (this, size, data);
}

void CVTXMidi::parseInput (const juce::uint8* data, size_t n) { assembler.parse (data, n, *this); }
