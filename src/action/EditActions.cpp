/*
 * Carries out and reverses undoable edits on the data that DataCenter holds. A perform that goes
 * through writes its change into the live record and then calls enterOwnState; the undo puts the
 * earlier content back and calls returnToEarlierState, so the data and the position in
 * DataEditStatus move together. Most actions copy the old content inside perform, but the name and
 * tuning actions rely on a snapshot given to their constructor. Targets are looked up by slot on
 * each call, not kept as pointers.
 */
#include "action/EditActions.h"

#include "base/DataEditStatus.h"
#include "data/DataCenter.h"

namespace v58314_action
{
using namespace v58314_data;

namespace
{
DataCenter& center() { return *DataCenter::getInstance(); }
} // namespace

void EditAction::enterOwnState()
{
    auto* status = application::DataEditStatus::getInstance();
    // Read before moveTo below, or undo would lead back to this action's own state.
    earlierState = status->getPosition();
    // Zero means no position has been drawn yet, so only the first perform draws one. If the
    // status stood at 5 and the new position is 6, undo returns to 5 and redo goes to 6 again,
    // which still matches a save made at 6.
    if (ownState == 0)
        ownState = status->newPosition();
    status->moveTo (ownState);
}

void EditAction::returnToEarlierState() { application::DataEditStatus::getInstance()->moveTo (earlierState); }

bool SetProgramDataAction::perform()
{
    auto& target = center().getProgram (slot);
    // target refers to the live program, so the copy must come before the assignment. A redo takes
    // it again.
    saved = target;
    target = program;
    enterOwnState();
    return true;
}

bool SetProgramDataAction::undo()
{
    center().getProgram (slot) = saved;
    returnToEarlierState();
    return true;
}

bool InitializeProgramDataAction::perform()
{
    auto& target = center().getProgram (slot);
    saved = target;
    target.initialize(); // the texts stay
    enterOwnState();
    return true;
}

bool InitializeProgramDataAction::undo()
{
    center().getProgram (slot) = saved;
    returnToEarlierState();
    return true;
}

bool SetProgramNameAction::perform()
{
    auto& target = center().getProgram (slot);
    // Nothing is saved here: undo writes back the whole snapshot, so the caller must pass the
    // program as it stands just before this edit.
    target.setName (name);
    enterOwnState();
    return true;
}

bool SetProgramNameAction::undo()
{
    center().getProgram (slot) = snapshot;
    returnToEarlierState();
    return true;
}

bool SetProgramTuningAction::perform()
{
    auto& target = center().getProgram (slot);
    // The cast keeps the low eight bits, so 257 would be stored as 1.
    target.setScaleSet ((juce::uint8) value);
    enterOwnState();
    return true;
}

bool SetProgramTuningAction::undo()
{
    center().getProgram (slot) = snapshot;
    returnToEarlierState();
    return true;
}

namespace
{
// The unnamed pointer carries only a type: passing (Tune*) nullptr picks the overload, so one
// template body serves both kinds of tuning slot.
TuneScaleData& tuneSlot (TuneScaleData*, int slot) { return center().getTuneScale (slot); }
TuneOctData& tuneSlot (TuneOctData*, int slot) { return center().getTuneOct (slot); }
} // namespace

template <class Tune, int Units>
bool SetTuneDataAction<Tune, Units>::perform()
{
    auto& target = tuneSlot ((Tune*) nullptr, slot);
    // saved receives only a body, so undo must use copyBodyFrom too; a plain assignment would
    // overwrite the slot's texts.
    saved.copyBodyFrom (target);
    target.copyBodyFrom (tune);
    enterOwnState();
    return true;
}

template <class Tune, int Units>
bool SetTuneDataAction<Tune, Units>::undo()
{
    tuneSlot ((Tune*) nullptr, slot).copyBodyFrom (saved);
    returnToEarlierState();
    return true;
}

// The member bodies are defined in this file only, so each combination used elsewhere must be
// instantiated here with the same arguments as its alias in the header, or it will not link.
template class SetTuneDataAction<TuneScaleData, 820>;
template class SetTuneDataAction<TuneOctData, 124>;

bool SetFavoriteParameterAction::perform()
{
    auto& favorites = center().getLibraryData().getFavorites();
    saved = favorites.get (bank, entry);
    favorites.set (bank, entry, value);
    enterOwnState();
    return true;
}

bool SetFavoriteParameterAction::undo()
{
    center().getLibraryData().getFavorites().set (bank, entry, saved);
    returnToEarlierState();
    return true;
}

bool SetLibraryDataAction::perform()
{
    auto& target = center().getLibraryData();
    saved = target;
    target = library;
    enterOwnState();
    return true;
}

bool SetLibraryDataAction::undo()
{
    center().getLibraryData() = saved;
    returnToEarlierState();
    return true;
}

bool SetUserDataAction::perform()
{
    auto& target = center().getUserData();
    saved = target;
    target = user;
    enterOwnState();
    return true;
}

bool SetUserDataAction::undo()
{
    center().getUserData() = saved;
    returnToEarlierState();
    return true;
}

namespace
{
// The record of a module's slot, or null for a slot outside its range (no fallback).
UserSlotData* userSlot (int module, int slot)
{
    auto& user = center().getUserData();
    // The case numbers must agree with the Module arguments of the instantiations below. Slot 0 is
    // accepted, and a slot equal to the count gives null.
    switch (module)
    {
        case 4:
            return juce::isPositiveAndBelow (slot, UserData::oscCount) ? &user.getOsc (slot) : nullptr;
        case 1:
            return juce::isPositiveAndBelow (slot, UserData::modFXCount) ? &user.getModFX (slot) : nullptr;
        case 2:
            return juce::isPositiveAndBelow (slot, UserData::delFXCount) ? &user.getDelFX (slot) : nullptr;
        case 3:
            return juce::isPositiveAndBelow (slot, UserData::revFXCount) ? &user.getRevFX (slot) : nullptr;
        default:
            return nullptr;
    }
}
} // namespace

template <class Record, int Module, bool Clear>
bool UserSlotAction<Record, Module, Clear>::perform()
{
    auto* target = userSlot (Module, slot);
    // Refused before saved or the edit status is touched, so a failed perform changes nothing.
    if (target == nullptr)
        return false;
    // The slot is reached as a UserSlotData, so only that part of saved is filled. With Clear set,
    // the next line stores a default-built UserSlotData and ignores record.
    static_cast<UserSlotData&> (saved) = *target;
    *target = Clear ? UserSlotData() : static_cast<const UserSlotData&> (record);
    enterOwnState();
    return true;
}

template <class Record, int Module, bool Clear>
bool UserSlotAction<Record, Module, Clear>::undo()
{
    auto* target = userSlot (Module, slot);
    if (target == nullptr)
        return false;
    *target = saved;
    returnToEarlierState();
    return true;
}

template class UserSlotAction<UserOscData, 4, false>;
template class UserSlotAction<UserModFXData, 1, false>;
template class UserSlotAction<UserDelFXData, 2, false>;
template class UserSlotAction<UserRevFXData, 3, false>;
template class UserSlotAction<UserOscData, 4, true>;
template class UserSlotAction<UserModFXData, 1, true>;
template class UserSlotAction<UserDelFXData, 2, true>;
template class UserSlotAction<UserRevFXData, 3, true>;
} // namespace v58314_action
