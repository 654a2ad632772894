#pragma once

#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "gui/units/UserListControllerInterface.h"
#include "gui/units/UserUnitKinds.h"

namespace v58314_ui
{
// Turns selections and drops on a user unit list into the kind's selected-slot status
// and named undo transactions on the user data. Slot numbers outside the kind's range
// reach the user data's fallback unit, which logs them.
template <class Kind>
class UserListController : public ui::UserListControllerInterface
{
public:
    explicit UserListController (v58314_data::UserData& u)
        : user (u)
    {
    }

    void selectionChanged (const std::vector<int>& rows) override { Kind::Status::getInstance()->setSelection (rows); }

    void dragInsert (const std::vector<int>& order) override
    {
        auto& undo = *application::ApplicationUndoManager::getInstance();
        undo.beginNewTransaction ("DragInsert");
        // Every unit is read from the slots as they were before the drop.
        v58314_data::UserData snapshot (user);
        const int count = juce::jmin (Kind::slotCount, (int) order.size());
        for (int i = 0; i < count; ++i)
            if (order[(size_t) i] != i)
                undo.perform (new typename Kind::SetAction (i, Kind::slot (snapshot, order[(size_t) i])));
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    }

    void dragCopy (const std::map<int, int>& map) override
    {
        auto& undo = *application::ApplicationUndoManager::getInstance();
        undo.beginNewTransaction ("DragCopy");
        v58314_data::UserData snapshot (user);
        for (auto [target, source] : map)
        {
            if (!juce::isPositiveAndBelow (target, Kind::slotCount))
            {
                Kind::slot (user, target); // logs the slot index error
                continue;
            }
            undo.perform (new typename Kind::SetAction (target, Kind::slot (snapshot, source)));
        }
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    }

private:
    v58314_data::UserData& user;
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
