#pragma once

#include "data/UserUnitData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <vector>

namespace v58314_action
{
// The edits of the slots of one kind of user units (named by its module code), each one
// named undo transaction on the user data, performed through the application undo
// manager with the kind's slot action. A slot number outside the kind's range reads the
// user data's fallback unit, which logs it.
class UserSlotEdits
{
public:
    UserSlotEdits (v58314_data::UserData& user, int moduleCode);

    // The slots of the kind; 0 for a module code that names no kind of slots.
    static constexpr int slotCountOf (int moduleCode)
    {
        switch (moduleCode)
        {
            case v58314_data::UserUnitHeader::moduleOsc:
                return v58314_data::UserData::oscCount;
            case v58314_data::UserUnitHeader::moduleModFX:
                return v58314_data::UserData::modFXCount;
            case v58314_data::UserUnitHeader::moduleDelFX:
                return v58314_data::UserData::delFXCount;
            case v58314_data::UserUnitHeader::moduleRevFX:
                return v58314_data::UserData::revFXCount;
            default:
                return 0;
        }
    }

    // order[i] = the slot whose unit moves to slot i (all slots).
    void dragInsert (const std::vector<int>& order);
    // Target slot -> source slot, read as the slots were before the copy.
    void dragCopy (const std::map<int, int>& map);

private:
    // The action that sets target to the unit in slot source of from.
    juce::UndoableAction* makeSetAction (int target, v58314_data::UserData& from, int source) const;

    v58314_data::UserData& user;
    int moduleCode;
    int slotCount;
};
} // namespace v58314_action
