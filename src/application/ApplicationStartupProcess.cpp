#include "ApplicationStartupProcess.h"

#include "MidiPortSettingsTarget.h"
#include "PreferencesData.h"

namespace v58314_application
{
using v58314_preferences::PreferencesData;

ApplicationStartupProcess::ApplicationStartupProcess() = default;

ApplicationStartupProcess::~ApplicationStartupProcess() { cancelPendingUpdate(); }

void ApplicationStartupProcess::start()
{
    if (autoReceiveDone)
        return;

    auto* prefs = PreferencesData::getInstance();
    // The preset window opens here when "ShowPresetWindow" is missing or true, once it exists.

    auto* midi = application::MidiPortSettingsTarget::getInstance();
    if ((!prefs->has ("MidiPortAutoScan") || prefs->getBool ("MidiPortAutoScan", true)) && midi != nullptr)
        midi->startScan();
    else
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    // The device manager reopens its ports here on every scan completion once it exists.
    if (autoReceiveDone)
        return;
    if (openedFromFile)
    {
        autoReceiveDone = true;
        return;
    }
    auto* prefs = PreferencesData::getInstance();
    if (prefs->has ("AutoReceive") && !prefs->getBool ("AutoReceive", true))
    {
        autoReceiveDone = true;
        return;
    }
    // Commands 25 (receive library) and 38 (receive user data) run here once the
    // command manager exists.
    autoReceiveDone = true;
}
} // namespace v58314_application
