#include "midi/MidiDeviceManager.h"

#include "base/DeviceScanState.h"
#include "midi/JuceMidiPortBackend.h"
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
}

MidiDeviceManager::~MidiDeviceManager()
{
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
    scanCompleted = false;
    v58314_application::deviceScanFinished = false;
    scanner.startScan (modelId, memberCode);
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
    v58314_application::deviceScanFinished = true;
    scanCompleted = true;
    callListeners ([] (MidiDeviceManagerListener& l) { l.scanFinished(); });
}

bool MidiDeviceManager::openPorts()
{
    if (portsOpen)
        return true;
    bool inputOpened = false;
    if (automatic)
    {
        if (!scanCompleted)
        {
            if (!scanner.isScanning())
                startScan();
            return false;
        }
        const int in = scanner.getFoundInputIndex();
        const int out = scanner.getFoundOutputIndex();
        if (in < 0 || out < 0)
            return false;
        inputOpened = port.MidiInOpen (in);
        if (inputOpened && !port.MidiOutOpen (out))
        {
            port.MidiInClose();
            return false;
        }
    }
    else
    {
        inputOpened = port.MidiInOpen (inputName);
        if (inputOpened && !port.MidiOutOpen (outputName))
        {
            port.MidiInClose();
            return false;
        }
    }
    if (!inputOpened)
        return false;
    portsOpen = true;
    return true;
}

void MidiDeviceManager::closePorts()
{
    if (!portsOpen)
        return;
    port.MidiInClose();
    port.MidiOutClose();
    portsOpen = false;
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
