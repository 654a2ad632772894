/*
 * Owns the library, the presets and the user data by value and hands out references to them, so
 * callers edit the stored objects in place.
 */
#pragma once

#include "base/Singleton.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "data/UserUnitData.h"

#include <juce_events/juce_events.h>

namespace v58314_data
{
// The one in-memory image of everything the user edits.
class DataCenter : public Singleton<DataCenter>, public juce::DeletedAtShutdown
{
public:
    LibraryData& getLibraryData() { return library; }
    PresetLibrary& getPresetLibrary() { return presets; }
    UserData& getUserData() { return userData; }

    // The library's own range check applies, so a bad index yields its fallback object.
    ProgramData& getProgram (int index) { return library.getProgram (index); }
    TuneScaleData& getTuneScale (int index) { return library.getTuneScale (index); }
    TuneOctData& getTuneOct (int index) { return library.getTuneOct (index); }

private:
    LibraryData library;
    PresetLibrary presets;
    UserData userData;
};
} // namespace v58314_data
