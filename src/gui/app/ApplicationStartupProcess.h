#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

namespace v58314_application
{
// Drives the port scan and the one automatic receive after start. The receive waits
// quietly for the synthesizer: it runs as soon as the ports are open, provided the
// library is still the untouched start-up one (untitled and unmodified). What it
// received counts as unmodified: the synthesizer holds the same data.
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, public juce::AsyncUpdater, private juce::Timer
{
public:
    ApplicationStartupProcess();
    ~ApplicationStartupProcess() override;

    void start();
    void setOpenedFromFile() { openedFromFile = true; }
    // The device manager's notification that a scan has finished.
    void scanFinished() override { triggerAsyncUpdate(); }
    // The ports opened or closed: the receive may be due now.
    void connectionChanged() override;
    void handleAsyncUpdate() override;

    bool isOpenedFromFile() const { return openedFromFile; }
    // True once the automatic receive ran or was ruled out (a file given at start,
    // the preference off, or a library changed before the synthesizer appeared).
    bool isAutoReceiveDone() const { return autoReceiveDone; }

    // The library is the one the application started with: untitled and unmodified.
    static bool isLibraryUntouched();

private:
    void timerCallback() override;
    void receive();

    bool openedFromFile = false;
    bool autoReceiveDone = false;
};
} // namespace v58314_application
