/*
 * Presents attached devices to the application as MIDI ports and passes other port indexes on to
 * an optional real backend. Bytes for a device are queued by send or queueForDevice and handed
 * over by senderLoop on its own thread, while sendToHost calls the receivers directly on the
 * device's thread. lock guards the lists, the open ports and the queue, and is free during
 * callbacks. deliveryLock and sendingLock are held during callbacks, so that closing or detaching
 * can wait for them; where one is combined with lock, lock is taken last.
 */
#include "midi/VirtualMidiPortBackend.h"

// sender is declared last in the class, so its thread starts when the mutexes, the queue and the
// stopping flag already exist.
VirtualMidiPortBackend::VirtualMidiPortBackend (MidiPortBackend* realPorts)
    : real (realPorts)
    , sender ([this] { senderLoop(); })
{
}

VirtualMidiPortBackend::~VirtualMidiPortBackend()
{
    watchPorts (nullptr);
    {
        // Set under lock so that the sender cannot test its wait condition, miss the change and
        // then sleep through the notification. Messages still queued are dropped.
        std::lock_guard<std::mutex> l (lock);
        stopping = true;
    }
    signal.notify_all();
    sender.join();
}

void VirtualMidiPortBackend::attach (const juce::String& inputName, const juce::String& outputName,
                                     VirtualMidiDevice& device)
{
    {
        std::lock_guard<std::mutex> l (lock);
        pairs.push_back ({ inputName, outputName, &device });
    }
    // lock is released by now, because a listener that reads the port names in its callback takes
    // the same non-recursive mutex.
    notifyPortsChanged();
}

void VirtualMidiPortBackend::detach (VirtualMidiDevice& device)
{
    {
        std::lock_guard<std::mutex> l (lock);
        pairs.erase (std::remove_if (pairs.begin(), pairs.end(), [&device] (auto& p) { return p.device == &device; }),
                     pairs.end());
        if (inputDevice == &device)
        {
            inputDevice = nullptr;
            inputReceiver = nullptr;
        }
        if (outputDevice == &device)
            outputDevice = nullptr;
    }
    {
        // Waits for a delivery to the device that is already under way.
        std::lock_guard<std::recursive_mutex> handingOver (sendingLock);
    }
    notifyPortsChanged();
}

bool VirtualMidiPortBackend::watchPorts (PortChangeListener* listener)
{
    {
        std::lock_guard<std::mutex> l (watchLock);
        watcher = listener;
    }
    // The real backend is given realPortChanges instead of the listener, so both sources of change
    // go through notifyPortsChanged. watchLock is free here, since a change reported during this
    // call would lock it again.
    if (real != nullptr)
        real->watchPorts (listener != nullptr ? &realPortChanges : nullptr);
    return true;
}

void VirtualMidiPortBackend::notifyPortsChanged()
{
    // Held through the callback, so watchPorts (nullptr) cannot return while the old listener is
    // still being called; portsChanged must therefore not call watchPorts itself.
    std::lock_guard<std::mutex> l (watchLock);
    if (watcher != nullptr)
        watcher->portsChanged();
}

juce::StringArray VirtualMidiPortBackend::getInputNames()
{
    // Pairs come first and the real ports follow, and openInput relies on this order: with two
    // pairs, index 1 is the second pair and index 3 is the real backend's port 1.
    juce::StringArray names;
    {
        std::lock_guard<std::mutex> l (lock);
        for (auto& p : pairs)
            names.add (p.inputName);
    }
    if (real != nullptr)
        names.addArray (real->getInputNames());
    return names;
}

juce::StringArray VirtualMidiPortBackend::getOutputNames()
{
    juce::StringArray names;
    {
        std::lock_guard<std::mutex> l (lock);
        for (auto& p : pairs)
            names.add (p.outputName);
    }
    if (real != nullptr)
        names.addArray (real->getOutputNames());
    return names;
}

void VirtualMidiPortBackend::setDeviceIdentifiers (bool input, const juce::String& portName, int manufacturerId,
                                                   int productId)
{
    std::lock_guard<std::mutex> l (lock);
    identifiers.push_back ({ input, portName, manufacturerId, productId });
}

bool VirtualMidiPortBackend::getDeviceIdentifiers (bool input, int index, int& manufacturerId, int& productId)
{
    const auto names = input ? getInputNames() : getOutputNames();
    if (!juce::isPositiveAndBelow (index, names.size()))
        return false;
    int pairCount = 0;
    {
        std::lock_guard<std::mutex> l (lock);
        pairCount = (int) pairs.size();
        // Entries match by name, also for a real port, and the one added first wins when a name
        // was set twice.
        for (auto& entry : identifiers)
            if (entry.input == input && entry.portName == names[index])
            {
                manufacturerId = entry.manufacturerId;
                productId = entry.productId;
                return true;
            }
    }
    const int realIndex = index - pairCount;
    return real != nullptr && realIndex >= 0 &&
           real->getDeviceIdentifiers (input, realIndex, manufacturerId, productId);
}

bool VirtualMidiPortBackend::openInput (int index, Receiver& receiver)
{
    std::unique_lock<std::mutex> l (lock);
    if (juce::isPositiveAndBelow (index, (int) pairs.size()))
    {
        inputDevice = pairs[(size_t) index].device;
        inputReceiver = &receiver;
        return true;
    }
    const int realIndex = index - (int) pairs.size();
    l.unlock();
    realInput = real != nullptr && real->openInput (realIndex, receiver);
    return realInput;
}

void VirtualMidiPortBackend::closeInput()
{
    // Waits for a sendToHost call that may be using the receiver. deliveryLock is not recursive,
    // so bytesReceived must not call closeInput.
    std::lock_guard<std::mutex> delivering (deliveryLock);
    std::unique_lock<std::mutex> l (lock);
    inputDevice = nullptr;
    inputReceiver = nullptr;
    const bool wasReal = realInput;
    realInput = false;
    l.unlock();
    if (wasReal)
        real->closeInput();
}

bool VirtualMidiPortBackend::openOutput (int index, Receiver& receiver)
{
    std::unique_lock<std::mutex> l (lock);
    if (juce::isPositiveAndBelow (index, (int) pairs.size()))
    {
        outputDevice = pairs[(size_t) index].device;
        outputReceiver = &receiver;
        return true;
    }
    const int realIndex = index - (int) pairs.size();
    l.unlock();
    realOutput = real != nullptr && real->openOutput (realIndex, receiver);
    return realOutput;
}

void VirtualMidiPortBackend::closeOutput()
{
    std::unique_lock<std::mutex> l (lock);
    outputDevice = nullptr;
    outputReceiver = nullptr;
    const bool wasReal = realOutput;
    realOutput = false;
    // Dropped before sendingLock is taken, because senderLoop takes the two in the opposite order
    // and they could deadlock. sendingLock is recursive, so a receiver may close the output from
    // inside its own completion report.
    l.unlock();
    // Waits for a completion report to the receiver that is already under way.
    {
        std::lock_guard<std::recursive_mutex> handingOver (sendingLock);
    }
    if (wasReal)
        real->closeOutput();
}

bool VirtualMidiPortBackend::send (const juce::uint8* data, size_t size)
{
    {
        std::unique_lock<std::mutex> l (lock);
        // A real output bypasses the queue and its result comes straight from the real backend;
        // for a virtual one, true means queued, not yet delivered.
        if (realOutput)
        {
            l.unlock();
            return real->send (data, size);
        }
        if (outputDevice == nullptr)
            return false;
        outgoing.push_back ({ outputDevice, outputReceiver, std::vector<juce::uint8> (data, data + size) });
    }
    signal.notify_one();
    return true;
}

void VirtualMidiPortBackend::refuseMessagesLongerThan (size_t bytes)
{
    // The limit is read when a message leaves the queue, so it also affects those already waiting:
    // with 100, a message of 100 bytes passes and one of 101 is refused.
    std::lock_guard<std::mutex> l (lock);
    refusedAbove = bytes;
}

void VirtualMidiPortBackend::senderLoop()
{
    juce::Thread::setCurrentThreadName ("Virtual MIDI sender");
    for (;;)
    {
        std::vector<juce::uint8> bytes;
        VirtualMidiDevice* device = nullptr;
        Receiver* receiver = nullptr;
        Outgoing next;
        {
            std::unique_lock<std::mutex> l (lock);
            signal.wait (l, [this] { return stopping || !outgoing.empty(); });
            if (stopping)
                return;
            next = std::move (outgoing.front());
            outgoing.pop_front();
        }
        // Held until the bytes are handed over, so a device that detaches waits for
        // a delivery in flight instead of being called while it is destroyed.
        std::lock_guard<std::recursive_mutex> handingOver (sendingLock);
        // Attachment and receiver are checked only now that sendingLock is held: detach or
        // closeOutput has either changed them before this point or waits until the callbacks are
        // done.
        bool refused = false;
        {
            std::lock_guard<std::mutex> l (lock);
            bytes = std::move (next.bytes);
            refused = refusedAbove > 0 && bytes.size() > refusedAbove;
            // A device detached meanwhile gets nothing more.
            const bool attached =
                std::any_of (pairs.begin(), pairs.end(), [&next] (auto& p) { return p.device == next.device; });
            device = attached ? next.device : nullptr;
            receiver = next.receiver != nullptr && next.receiver == outputReceiver ? next.receiver : nullptr;
        }
        // The device gets nothing of a refused message. Only SysEx, which starts with 0xF0, is
        // reported; short messages and those from probes, which carry no receiver, are dropped
        // silently.
        if (refused)
        {
            if (receiver != nullptr && !bytes.empty() && bytes[0] == 0xF0)
                receiver->longMessageFailed (bytes.size(), "the port refused a message of " +
                                                               juce::String ((int) bytes.size()) + " bytes");
            continue;
        }
        if (device != nullptr)
            device->receiveFromHost (bytes.data(), bytes.size());
        // Reported even when the device has been detached, so a sender that waits for completion
        // is not left waiting.
        if (receiver != nullptr && !bytes.empty() && bytes[0] == 0xF0)
            receiver->longMessageSent (bytes.size());
    }
}

void VirtualMidiPortBackend::sendToHost (VirtualMidiDevice& device, const juce::uint8* data, size_t size)
{
    std::lock_guard<std::mutex> delivering (deliveryLock);
    std::vector<Receiver*> receivers;
    {
        std::lock_guard<std::mutex> l (lock);
        if (inputDevice == &device && inputReceiver != nullptr)
            receivers.push_back (inputReceiver);
        for (auto& [d, r] : probeInputs)
            if (d == &device)
                receivers.push_back (r);
    }
    // lock is free during these calls, so a receiver may answer with send from inside
    // bytesReceived. One that is both the open input and a probe gets the bytes twice.
    for (auto* r : receivers)
        r->bytesReceived (data, size);
}

void VirtualMidiPortBackend::addProbeInput (VirtualMidiDevice* device, Receiver* receiver)
{
    std::lock_guard<std::mutex> l (lock);
    probeInputs.emplace_back (device, receiver);
}

void VirtualMidiPortBackend::removeProbeInput (Receiver* receiver)
{
    std::lock_guard<std::mutex> delivering (deliveryLock);
    std::lock_guard<std::mutex> l (lock);
    probeInputs.erase (
        std::remove_if (probeInputs.begin(), probeInputs.end(), [receiver] (auto& p) { return p.second == receiver; }),
        probeInputs.end());
}

void VirtualMidiPortBackend::queueForDevice (VirtualMidiDevice* device, const juce::uint8* data, size_t size)
{
    {
        std::lock_guard<std::mutex> l (lock);
        // A probe shares the queue with send, so its messages keep their place in the order and
        // meet the same size limit, but with a null receiver nobody is told the outcome.
        outgoing.push_back ({ device, nullptr, std::vector<juce::uint8> (data, data + size) });
    }
    signal.notify_one();
}

namespace
{
// Keeps a receiver registered for as long as the object lives. Destruction waits for a delivery in
// progress, so it must not happen inside bytesReceived.
class VirtualProbeInput : public MidiPortBackend::ProbePort
{
public:
    VirtualProbeInput (VirtualMidiPortBackend& b, MidiPortBackend::Receiver& r)
        : backend (b)
        , receiver (r)
    {
    }
    ~VirtualProbeInput() override { backend.removeProbeInput (&receiver); }

private:
    VirtualMidiPortBackend& backend;
    MidiPortBackend::Receiver& receiver;
};

// Holds a bare device pointer that senderLoop compares with the attached pairs before use, so a
// send after the device was detached delivers nothing, though it still returns true.
class VirtualProbeOutput : public MidiPortBackend::ProbePort
{
public:
    VirtualProbeOutput (VirtualMidiPortBackend& b, VirtualMidiDevice* d)
        : backend (b)
        , device (d)
    {
    }
    bool send (const juce::uint8* data, size_t size) override
    {
        backend.queueForDevice (device, data, size);
        return true;
    }

private:
    VirtualMidiPortBackend& backend;
    VirtualMidiDevice* device;
};
} // namespace

std::unique_ptr<MidiPortBackend::ProbePort> VirtualMidiPortBackend::openProbeInput (int index, Receiver& receiver)
{
    std::unique_lock<std::mutex> l (lock);
    if (juce::isPositiveAndBelow (index, (int) pairs.size()))
    {
        auto* device = pairs[(size_t) index].device;
        l.unlock();
        addProbeInput (device, &receiver);
        return std::make_unique<VirtualProbeInput> (*this, receiver);
    }
    const int realIndex = index - (int) pairs.size();
    l.unlock();
    return real != nullptr ? real->openProbeInput (realIndex, receiver) : nullptr;
}

std::unique_ptr<MidiPortBackend::ProbePort> VirtualMidiPortBackend::openProbeOutput (int index)
{
    std::unique_lock<std::mutex> l (lock);
    if (juce::isPositiveAndBelow (index, (int) pairs.size()))
        return std::make_unique<VirtualProbeOutput> (*this, pairs[(size_t) index].device);
    const int realIndex = index - (int) pairs.size();
    l.unlock();
    return real != nullptr ? real->openProbeOutput (realIndex) : nullptr;
}
