#pragma once

#include "data/TuningSlot.h"

namespace v58314_data
{
// The tuning slot shown in the tuning editor, as its position 0..11 (see TuningSlot),
// and whether tuning edits are kept from being sent live (while the program page is
// in front). Process-wide, read by the working copies, the file flows, the transfer
// commands and the note guide.
struct SelectedTuning
{
    static inline int position = TuningSlot::firstScalePosition;
    static inline bool liveTuningMuted = true;

    static TuningSlot slot() { return TuningSlot::fromPosition (position); }
    static void select (TuningSlot s) { position = s.getPosition(); }
};
} // namespace v58314_data
