/*
 * Binds the list's controller interface to one unit kind at compile time. Selections go to the
 * kind's status singleton, while reorders and copies go to a UserSlotEdits object built from the
 * user data and the kind's module code. The named classes at the end differ only in the kind they
 * pass.
 */
#pragma once

#include "action/UserSlotEdits.h"
#include "gui/units/UserListControllerInterface.h"
#include "gui/units/UserUnitKinds.h"

namespace v58314_ui
{
// Turns selections and drops on a user unit list into the kind's selected-slot status
// and the kind's slot edits.
template <class Kind>
class UserListController : public ui::UserListControllerInterface
{
public:
    explicit UserListController (v58314_data::UserData& user)
        : edits (user, Kind::moduleCode)
    {
    }

    // The status outlives the page: UserUnitPaneOf reads it back as the initial selection when a
    // page is built.
    void selectionChanged (const std::vector<int>& rows) override { Kind::Status::getInstance()->setSelection (rows); }
    void dragInsert (const std::vector<int>& order) override { edits.dragInsert (order); }
    void dragCopy (const std::map<int, int>& map) override { edits.dragCopy (map); }

private:
    v58314_action::UserSlotEdits edits;
};

class UserOscListController : public UserListController<UserOscKind>
{
public:
    using UserListController::UserListController;
};
class UserModFXListController : public UserListController<UserModFXKind>
{
public:
    using UserListController::UserListController;
};
class UserDelFXListController : public UserListController<UserDelFXKind>
{
public:
    using UserListController::UserListController;
};
class UserRevFXListController : public UserListController<UserRevFXKind>
{
public:
    using UserListController::UserListController;
};
} // namespace v58314_ui
