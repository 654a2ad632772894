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

void EditAction::rememberModified() { wasModified = application::DataEditStatus::getInstance()->isModified(); }
void EditAction::markModified() { application::DataEditStatus::getInstance()->setModified (true); }
void EditAction::restoreModified()
{
    if (!wasModified)
        application::DataEditStatus::getInstance()->setModified (false);
}

bool SetProgramDataAction::perform()
{
    auto& target = center().getProgram (slot);
    saved = target;
    rememberModified();
    target = program;
    markModified();
    return true;
}

bool SetProgramDataAction::undo()
{
    center().getProgram (slot) = saved;
    restoreModified();
    return true;
}

bool InitializeProgramDataAction::perform()
{
    auto& target = center().getProgram (slot);
    saved = target;
    rememberModified();
    target.initialize(); // the texts stay
    markModified();
    return true;
}

bool InitializeProgramDataAction::undo()
{
    center().getProgram (slot) = saved;
    restoreModified();
    return true;
}

bool SetProgramNameAction::perform()
{
    auto& target = center().getProgram (slot);
    rememberModified();
    target.setName (name);
    markModified();
    return true;
}

bool SetProgramNameAction::undo()
{
    center().getProgram (slot) = snapshot;
    restoreModified();
    return true;
}

bool SetProgramTuningAction::perform()
{
    auto& target = center().getProgram (slot);
    rememberModified();
    target.setScaleSet ((juce::uint8) value);
    markModified();
    return true;
}

bool SetProgramTuningAction::undo()
{
    center().getProgram (slot) = snapshot;
    restoreModified();
    return true;
}

namespace
{
TuneScaleData& tuneSlot (TuneScaleData*, int slot) { return center().getTuneScale (slot); }
TuneOctData& tuneSlot (TuneOctData*, int slot) { return center().getTuneOct (slot); }
} // namespace

template <class Tune, int Units>
bool SetTuneDataAction<Tune, Units>::perform()
{
    auto& target = tuneSlot ((Tune*) nullptr, slot);
    saved.copyBodyFrom (target);
    rememberModified();
    target.copyBodyFrom (tune);
    markModified();
    return true;
}

template <class Tune, int Units>
bool SetTuneDataAction<Tune, Units>::undo()
{
    tuneSlot ((Tune*) nullptr, slot).copyBodyFrom (saved);
    restoreModified();
    return true;
}

template class SetTuneDataAction<TuneScaleData, 820>;
template class SetTuneDataAction<TuneOctData, 124>;

bool SetFavoriteParameterAction::perform()
{
    auto& favorites = center().getLibraryData().getFavorites();
    saved = favorites.get (bank, entry);
    rememberModified();
    favorites.set (bank, entry, value);
    markModified();
    return true;
}

bool SetFavoriteParameterAction::undo()
{
    center().getLibraryData().getFavorites().set (bank, entry, saved);
    restoreModified();
    return true;
}

bool SetLibraryDataAction::perform()
{
    auto& target = center().getLibraryData();
    saved = target;
    rememberModified();
    target = library;
    markModified();
    return true;
}

bool SetLibraryDataAction::undo()
{
    center().getLibraryData() = saved;
    restoreModified();
    return true;
}

bool SetUserDataAction::perform()
{
    auto& target = center().getUserData();
    saved = target;
    rememberModified();
    target = user;
    markModified();
    return true;
}

bool SetUserDataAction::undo()
{
    center().getUserData() = saved;
    restoreModified();
    return true;
}

namespace
{
// The record of a module's slot, or null for a slot outside its range (no fallback).
UserSlotData* userSlot (int module, int slot)
{
    auto& user = center().getUserData();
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
    if (target == nullptr)
        return false;
    static_cast<UserSlotData&> (saved) = *target;
    rememberModified();
    *target = Clear ? UserSlotData() : static_cast<const UserSlotData&> (record);
    markModified();
    return true;
}

template <class Record, int Module, bool Clear>
bool UserSlotAction<Record, Module, Clear>::undo()
{
    auto* target = userSlot (Module, slot);
    if (target == nullptr)
        return false;
    *target = saved;
    restoreModified();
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
