#include "midi/MidiDeviceManager.h"

#include "base/CVTXResource.h"
#include "midi/JuceMidiPortBackend.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/SysExCatalogue.h"

namespace midi
{
namespace
{
std::unique_ptr<MidiPortBackend> makeBackend()
{
    if (MidiDeviceManager::backendOverride != nullptr)
        return nullptr;
    return std::make_unique<JuceMidiPortBackend>();
}
} // namespace

MidiDeviceManager::MidiDeviceManager()
    : ownBackend (makeBackend())
    , backend (ownBackend != nullptr ? *ownBackend : *backendOverride)
    , scanner (backend)
    , port (backend)
{
    port.Create ("MidiDevice");
    scanner.ListenerHolder<MidiDeviceScannerListener>::addListener (this);
    application::MidiPortSettingsTarget::setCurrent (this);
    knownInputs = backend.getInputNames();
    knownOutputs = backend.getOutputNames();
    // Until the first search or opening has happened, one is about to.
    connection = toldConnection = Connection::searching;
    watching = backend.watchPorts (this);
}

MidiDeviceManager::~MidiDeviceManager()
{
    backend.watchPorts (nullptr);
    stopTimer();
    cancelPendingUpdate();
    if (application::MidiPortSettingsTarget::getCurrent() == this)
        application::MidiPortSettingsTarget::setCurrent (nullptr);
    scanner.ListenerHolder<MidiDeviceScannerListener>::removeListener (this);
    closePorts();
    port.Destroy();
}

void MidiDeviceManager::setModelId (int id)
{
    modelId = id;
    v58314_midi::ModelIdentity::modelId = id;
}

void MidiDeviceManager::setAutomaticPortSelection() { automatic = true; }

void MidiDeviceManager::setManualPortSelection (const juce::String& in, const juce::String& out)
{
    automatic = false;
    inputName = in;
    outputName = out;
}

void MidiDeviceManager::startScan()
{
    // A search that runs already gives the answer asked for: a second one would only
    // send the synthesizer another request.
    if (scanner.isScanning())
        return;
    scanCompleted = false;
    openFailed = false;
    scanner.startScan (modelId, memberCode);
    updateConnection();
}

bool MidiDeviceManager::scanAndWait (int timeLimitMs)
{
    struct Done : MidiDeviceManagerListener
    {
        bool finished = false;
        void scanFinished() override { finished = true; }
    } done;
    addListener (&done);
    startScan();
    // The scan ends on the message thread: keep its loop turning meanwhile.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeLimitMs;
    while (!done.finished && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    removeListener (&done);
    return done.finished;
}

void MidiDeviceManager::scanFinished (MidiDeviceScanner*)
{
    scanCompleted = true;
    // In automatic selection the open pair follows what the search found; a transfer
    // that runs keeps its ports (it ends on its own when they are gone), one that waits
    // for this search finds them open.
    holdingConnection = true;
    if (automatic && (!isTransferRunning() || !portsOpen))
    {
        const bool found = scanner.isFound();
        const auto in = found ? backend.getInputNames()[scanner.getFoundInputIndex()] : juce::String();
        const auto out = found ? backend.getOutputNames()[scanner.getFoundOutputIndex()] : juce::String();
        if (portsOpen && (!found || in != getOpenInputName() || out != getOpenOutputName()))
            closePorts();
        if (found)
            openPorts();
    }
    if (rescanPending && !isTimerRunning())
        startTimer (settleTimeMs);
    holdingConnection = false;
    updateConnection();
    callListeners ([] (MidiDeviceManagerListener& l) { l.scanFinished(); });
}

void MidiDeviceManager::portsChanged()
{
    // A transfer whose ports went away ends now, not after its reply time-out: what
    // follows waits for the ports to settle and for the message thread (which the
    // command line does not run during a transfer).
    const auto in = getOpenInputName();
    const auto out = getOpenOutputName();
    if (in.isNotEmpty() && out.isNotEmpty() && !port.isDisconnected() &&
        (!backend.getInputNames().contains (in) || !backend.getOutputNames().contains (out)))
        port.portDisconnected();
    portChangePending = true;
    triggerAsyncUpdate();
}

void MidiDeviceManager::handleAsyncUpdate()
{
    if (portChangePending.exchange (false))
    {
        // Every change starts the wait again: a device brings its ports one by one.
        settlePending = true;
        startTimer (settleTimeMs);
    }
    updateConnection();
}

void MidiDeviceManager::timerCallback()
{
    stopTimer();
    settlePending = false;
    holdingConnection = true; // told once, when the ports have followed the change
    portListSettled();
    holdingConnection = false;
    updateConnection();
}

void MidiDeviceManager::portListSettled()
{
    const auto inputs = backend.getInputNames();
    const auto outputs = backend.getOutputNames();
    const bool changed = inputs != knownInputs || outputs != knownOutputs;
    if (changed)
    {
        knownInputs = inputs;
        knownOutputs = outputs;
        ++portChangeCount;
        callListeners ([] (MidiDeviceManagerListener& l) { l.portListChanged(); });
    }
    // Never in the middle of a transfer or of a search: look again once it is over.
    if (isTransferRunning() || scanner.isScanning())
    {
        rescanPending = true;
        startTimer (settleTimeMs);
        return;
    }
    rescanPending = false;
    // Even when the names are as before, the pair may have been pulled out and plugged
    // in again within the burst: the ports open anew either way.
    if (automatic)
    {
        startScan(); // opens what it finds
        closePorts();
        return;
    }
    closePorts();
    if (inputs.contains (inputName) && outputs.contains (outputName))
        openPorts();
}

bool MidiDeviceManager::isTransferRunning() const
{
    auto* communication = v58314_midi::MidiCommunicationManager::getInstanceWithoutCreating();
    return communication != nullptr && communication->isBusy();
}

void MidiDeviceManager::updateConnection()
{
    auto now = Connection::notConnected;
    const bool pairListed = knownInputs.contains (getOpenInputName()) && knownOutputs.contains (getOpenOutputName());
    if (scanner.isScanning() || (automatic && settlePending))
        now = Connection::searching;
    else if (portsOpen)
        // A pair that went away while a transfer kept it open is not connected any more.
        now = pairListed ? Connection::connected : Connection::notConnected;
    else if (automatic && rescanPending)
        now = Connection::searching;
    else if (openFailed)
        now = Connection::portsFailed;
    connection = now;
    if (holdingConnection)
        return;
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        triggerAsyncUpdate();
        return;
    }
    if (now == toldConnection)
        return;
    toldConnection = now;
    callListeners ([] (MidiDeviceManagerListener& l) { l.connectionChanged(); });
}

juce::String MidiDeviceManager::getOpenInputName() const
{
    const juce::ScopedLock l (nameLock);
    return openInputName;
}

juce::String MidiDeviceManager::getOpenOutputName() const
{
    const juce::ScopedLock l (nameLock);
    return openOutputName;
}

bool MidiDeviceManager::openPortsForTransfer (juce::String& failureText)
{
    if (openPorts())
        return true;
    failureText = translate (automatic && !isDeviceFound() ? "ConnectionErrorNotFoundbrisane"
                                                           : "ConnectionErrorFailedToOpenPort");
    return false;
}

bool MidiDeviceManager::openPorts()
{
    if (portsOpen)
        return true;
    juce::String in, out;
    if (automatic)
    {
        if (!scanCompleted)
        {
            if (!scanner.isScanning())
                startScan();
            return false;
        }
        in = backend.getInputNames()[scanner.getFoundInputIndex()];
        out = backend.getOutputNames()[scanner.getFoundOutputIndex()];
    }
    else
    {
        in = inputName;
        out = outputName;
    }
    // Known ports that do not open are worth telling apart from ports that are not there.
    openFailed = in.isNotEmpty() && out.isNotEmpty() && backend.getInputNames().contains (in) &&
                 backend.getOutputNames().contains (out);
    bool opened = false;
    if (openFailed)
    {
        // A found pair by position (two interfaces may share a name), a chosen one by name.
        opened = automatic ? port.MidiInOpen (scanner.getFoundInputIndex()) : port.MidiInOpen (in);
        if (opened && !(automatic ? port.MidiOutOpen (scanner.getFoundOutputIndex()) : port.MidiOutOpen (out)))
        {
            port.MidiInClose();
            opened = false;
        }
    }
    if (opened)
    {
        openFailed = false;
        portsOpen = true;
        const juce::ScopedLock l (nameLock);
        openInputName = in;
        openOutputName = out;
    }
    updateConnection();
    return opened;
}

void MidiDeviceManager::closePorts()
{
    if (!portsOpen)
        return;
    port.MidiInClose();
    port.MidiOutClose();
    portsOpen = false;
    {
        const juce::ScopedLock l (nameLock);
        openInputName = openOutputName = {};
    }
    updateConnection();
}

int MidiDeviceManager::getInputDeviceIndex()
{
    if (automatic)
        return scanCompleted ? scanner.getFoundInputIndex() : -1;
    return backend.getInputNames().indexOf (inputName);
}

int MidiDeviceManager::getOutputDeviceIndex()
{
    if (automatic)
        return scanCompleted ? scanner.getFoundOutputIndex() : -1;
    return backend.getOutputNames().indexOf (outputName);
}
} // namespace midi
