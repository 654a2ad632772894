/*
 * Turns a finished tuning edit into one undoable action, written once as a template for scale and
 * octave tunings. The values go from the current item's working copy into the action, on to a
 * slot, and on undo the slot gets its former body back. registerTuningEditActions fills in the
 * factory functions that create such actions.
 */
#include "action/SetTuneEditAction.h"

#include "data/DataCenter.h"

namespace v58314_action
{
namespace
{
// The unnamed pointer is only a tag: its type picks this overload or the octave one, and nothing
// reads it, so callers pass a cast null.
v58314_data::TuneScaleData& slotOf (v58314_data::TuneScaleData*, int slot)
{
    return v58314_data::DataCenter::getInstance()->getTuneScale (slot);
}

v58314_data::TuneOctData& slotOf (v58314_data::TuneOctData*, int slot)
{
    return v58314_data::DataCenter::getInstance()->getTuneOct (slot);
}
} // namespace

template <class Tune, class Current, int Units>
SetTuneEditAction<Tune, Current, Units>::SetTuneEditAction (int slotIndex)
    : slot (slotIndex)
{
    copied.copyBodyFrom (Current::getInstance()->getWorkingCopy());
}

template <class Tune, class Current, int Units>
bool SetTuneEditAction<Tune, Current, Units>::perform()
{
    // Has to come before storeToList, which replaces what undo needs.
    saved.copyBodyFrom (slotOf ((Tune*) nullptr, slot));
    auto* current = Current::getInstance();
    current->getWorkingCopy().copyBodyFrom (copied);
    current->storeToList (slot);

    enterOwnState();
    return true;
}

template <class Tune, class Current, int Units>
bool SetTuneEditAction<Tune, Current, Units>::undo()
{
    slotOf ((Tune*) nullptr, slot).copyBodyFrom (saved);
    returnToEarlierState();
    return true;
}

template class SetTuneEditAction<v58314_data::TuneScaleData, v58314_data::CurrentTuneScaleData, 796>;
template class SetTuneEditAction<v58314_data::TuneOctData, v58314_data::CurrentTuneOctData, 100>;

void registerTuningEditActions()
{
    v58314_data::TuningEditActionFactory::createScaleEditAction = [] (int slot) -> juce::UndoableAction*
    { return new SetTuneScaleEditAction (slot); };
    v58314_data::TuningEditActionFactory::createOctEditAction = [] (int slot) -> juce::UndoableAction*
    { return new SetTuneOctEditAction (slot); };
}
} // namespace v58314_action
