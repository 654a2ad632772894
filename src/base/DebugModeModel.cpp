#include "base/DebugModeModel.h"

#include "base/PreferencesData.h"

namespace v58314_application
{
bool DebugModeModel::markerExists (const juce::File& folder, const juce::String& name)
{
    // Any entry that is not a folder counts; its contents are not read.
    auto marker = folder.getChildFile (name);
    return marker.exists() && !marker.isDirectory();
}

void DebugModeModel::detectModes (const juce::File& folder)
{
    developerMode = markerExists (folder, "DeveloperMode_58314.txt");
    debugMode = markerExists (folder, "DebugMode.txt");
}

void DebugModeModel::detectModes() { detectModes (v58314_preferences::PreferencesData::getPreferencesFolder()); }
} // namespace v58314_application
