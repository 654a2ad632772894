#pragma once

#include "action/UserSlotEdits.h"
#include "base/SelectionStatus.h"
#include "data/UserUnitData.h"

namespace v58314_ui
{
// What tells the four user unit lists apart: the module code a loaded unit must have
// (which also names the slots and the slot action of its edits), the status fed by
// their selection, how a slot is read, and the list's name. Everything else is one design.
template <int ModuleCode, class SelectionStatus, auto slotGetter>
struct UserUnitKind
{
    static constexpr int moduleCode = ModuleCode;
    static constexpr int slotCount = v58314_action::UserSlotEdits::slotCountOf (ModuleCode);
    using Status = SelectionStatus;
    static auto& slot (v58314_data::UserData& user, int i) { return (user.*slotGetter) (i); }
};

struct UserOscKind
    : UserUnitKind<v58314_data::UserUnitHeader::moduleOsc, ui::SelectedUserOscStatus, &v58314_data::UserData::getOsc>
{
    static constexpr const char* listName = "User Osc. List";
};

struct UserModFXKind : UserUnitKind<v58314_data::UserUnitHeader::moduleModFX, ui::SelectedUserModFXStatus,
                                    &v58314_data::UserData::getModFX>
{
    static constexpr const char* listName = "User ModFX List";
};

struct UserDelFXKind : UserUnitKind<v58314_data::UserUnitHeader::moduleDelFX, ui::SelectedUserDelFXStatus,
                                    &v58314_data::UserData::getDelFX>
{
    static constexpr const char* listName = "User DelFX List";
};

struct UserRevFXKind : UserUnitKind<v58314_data::UserUnitHeader::moduleRevFX, ui::SelectedUserRevFXStatus,
                                    &v58314_data::UserData::getRevFX>
{
    static constexpr const char* listName = "User RevFX List";
};
} // namespace v58314_ui
