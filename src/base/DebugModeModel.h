#pragma once

#include "base/Singleton.h"

#include <juce_core/juce_core.h>

namespace v58314_application
{
// Two hidden switches, each turned on by a marker file in the preferences folder.
// Decided once at start-up; lives until the process ends.
class DebugModeModel : public Singleton<DebugModeModel>
{
public:
    bool isDeveloperMode() const { return developerMode; }
    bool isDebugMode() const { return debugMode; }

    // Looks for the markers in the given folder (the preferences folder at start-up).
    void detectModes (const juce::File& folder);
    void detectModes();

    static bool markerExists (const juce::File& folder, const juce::String& name);

private:
    bool developerMode = false;
    bool debugMode = false;
};
} // namespace v58314_application
