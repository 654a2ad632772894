#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

namespace v58314_application
{
// Drives the port scan and the one automatic receive after start.
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, public juce::AsyncUpdater
{
public:
    ApplicationStartupProcess();
    ~ApplicationStartupProcess() override;

    void start();
    void setOpenedFromFile() { openedFromFile = true; }
    // The device manager's notification that a scan has finished.
    void scanFinished() override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    bool isOpenedFromFile() const { return openedFromFile; }
    bool isAutoReceiveDone() const { return autoReceiveDone; }

private:
    bool openedFromFile = false;
    bool autoReceiveDone = false;
};
} // namespace v58314_application
