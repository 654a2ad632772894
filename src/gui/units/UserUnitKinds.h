#pragma once

#include "action/EditActions.h"
#include "base/SelectionStatus.h"
#include "data/UserUnitData.h"

namespace v58314_ui
{
// What tells the four user unit lists apart: the slots they show, the module code
// a loaded unit must have, the status fed by their selection and the action that
// sets one of their slots. Everything else is one design.
struct UserOscKind
{
    static constexpr int slotCount = v58314_data::UserData::oscCount;
    static constexpr int moduleCode = v58314_data::UserUnitHeader::moduleOsc;
    static constexpr const char* listName = "User Osc. List";
    using Status = ui::SelectedUserOscStatus;
    using SetAction = v58314_action::SetUserOscDataAction;
    static v58314_data::UserOscData& slot (v58314_data::UserData& user, int i) { return user.getOsc (i); }
};

struct UserModFXKind
{
    static constexpr int slotCount = v58314_data::UserData::modFXCount;
    static constexpr int moduleCode = v58314_data::UserUnitHeader::moduleModFX;
    static constexpr const char* listName = "User ModFX List";
    using Status = ui::SelectedUserModFXStatus;
    using SetAction = v58314_action::SetUserModFXDataAction;
    static v58314_data::UserModFXData& slot (v58314_data::UserData& user, int i) { return user.getModFX (i); }
};

struct UserDelFXKind
{
    static constexpr int slotCount = v58314_data::UserData::delFXCount;
    static constexpr int moduleCode = v58314_data::UserUnitHeader::moduleDelFX;
    static constexpr const char* listName = "User DelFX List";
    using Status = ui::SelectedUserDelFXStatus;
    using SetAction = v58314_action::SetUserDelFXDataAction;
    static v58314_data::UserDelFXData& slot (v58314_data::UserData& user, int i) { return user.getDelFX (i); }
};

struct UserRevFXKind
{
    static constexpr int slotCount = v58314_data::UserData::revFXCount;
    static constexpr int moduleCode = v58314_data::UserUnitHeader::moduleRevFX;
    static constexpr const char* listName = "User RevFX List";
    using Status = ui::SelectedUserRevFXStatus;
    using SetAction = v58314_action::SetUserRevFXDataAction;
    static v58314_data::UserRevFXData& slot (v58314_data::UserData& user, int i) { return user.getRevFX (i); }
};
} // namespace v58314_ui
