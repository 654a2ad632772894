#pragma once

#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"

namespace brsn_test
{
// Ends a test that edited the library through the undo manager: lets the pending change
// notifications run, then drops the library, the unsaved-changes flag and the undo history.
inline void resetLibraryEdits()
{
    pumpMessages (10);
    resetSingleton<v58314_data::DataCenter>();
    resetSingleton<application::DataEditStatus>();
    resetSingleton<application::ApplicationUndoManager>();
}

// The same for a test that edited tunings: the editor's slot goes back to user scale 1
// and the tuning working copies are dropped before the library.
inline void resetTuningEdits()
{
    v58314_data::SelectedTuning::select (v58314_data::TuningSlot::scale (0));
    pumpMessages (10);
    resetSingleton<v58314_data::CurrentTuneScaleData>();
    resetSingleton<v58314_data::CurrentTuneOctData>();
    resetLibraryEdits();
}
} // namespace brsn_test
