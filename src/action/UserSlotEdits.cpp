/*
 * Turns a drag over the slots of one module kind into a single named undo transaction made of one
 * set action per changed slot. Both drags read their units from a copy of the user data taken
 * before the first action runs, and finish by triggering an asynchronous data change update.
 */
#include "action/UserSlotEdits.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"

namespace v58314_action
{
using v58314_data::UserUnitHeader;

UserSlotEdits::UserSlotEdits (v58314_data::UserData& u, int module)
    : user (u)
    , moduleCode (module)
    , slotCount (slotCountOf (module))
{
}

// Gives back a new action that the caller must own or hand on, or null for an unknown module code.
// For such a code slotCount is 0, so neither drag passes that null to the undo manager.
juce::UndoableAction* UserSlotEdits::makeSetAction (int target, v58314_data::UserData& from, int source) const
{
    switch (moduleCode)
    {
        case UserUnitHeader::moduleOsc:
            return new SetUserOscDataAction (target, from.getOsc (source));
        case UserUnitHeader::moduleModFX:
            return new SetUserModFXDataAction (target, from.getModFX (source));
        case UserUnitHeader::moduleDelFX:
            return new SetUserDelFXDataAction (target, from.getDelFX (source));
        case UserUnitHeader::moduleRevFX:
            return new SetUserRevFXDataAction (target, from.getRevFX (source));
        default:
            return nullptr;
    }
}

void UserSlotEdits::dragInsert (const std::vector<int>& order)
{
    auto& undo = *application::ApplicationUndoManager::getInstance();
    undo.beginNewTransaction ("DragInsert");
    // Every unit is read from the slots as they were before the drop.
    v58314_data::UserData snapshot (user);
    const int count = juce::jmin (slotCount, (int) order.size());
    // Slots that keep their unit get no action: the order 1, 0, 2 performs two, for slots 0 and 1.
    for (int i = 0; i < count; ++i)
        if (order[(size_t) i] != i)
            undo.perform (makeSetAction (i, snapshot, order[(size_t) i]));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

void UserSlotEdits::dragCopy (const std::map<int, int>& map)
{
    auto& undo = *application::ApplicationUndoManager::getInstance();
    undo.beginNewTransaction ("DragCopy");
    v58314_data::UserData snapshot (user);
    for (auto [target, source] : map)
    {
        if (!juce::isPositiveAndBelow (target, slotCount))
        {
            // Reading the slot logs its index error; the action would refuse it anyway.
            std::unique_ptr<juce::UndoableAction> (makeSetAction (target, user, target));
            continue;
        }
        // Reading from the snapshot lets a map of 0 to 1 and 1 to 0 swap two units; the live slots
        // would give slot 1 its own unit back.
        undo.perform (makeSetAction (target, snapshot, source));
    }
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}
} // namespace v58314_action
