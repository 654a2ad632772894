#pragma once

#include "action/EditActions.h"
#include "data/CurrentItems.h"
#include "data/TuneData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace v58314_action
{
// Commits the tuning editor's working copy to a user slot as one undoable step.
// At construction it copies the working copy's note values; perform saves the
// slot's body and digest, puts the copied values back into the working copy and
// commits it to the slot; undo writes the saved body and digest back.
template <class Tune, class Current, int Units>
class SetTuneEditAction : public EditAction
{
public:
    explicit SetTuneEditAction (int slotIndex);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return Units; }

private:
    int slot;
    Tune copied;
    Tune saved;
};

using SetTuneScaleEditAction = SetTuneEditAction<v58314_data::TuneScaleData, v58314_data::CurrentTuneScaleData, 796>;
using SetTuneOctEditAction = SetTuneEditAction<v58314_data::TuneOctData, v58314_data::CurrentTuneOctData, 100>;

// Lets the tuning objects of the data layer create these actions.
void registerTuningEditActions();
} // namespace v58314_action
