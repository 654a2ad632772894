#pragma once

#include <map>
#include <vector>

namespace ui
{
// The operations of a user unit list; each edit is one undo transaction.
class UserListControllerInterface
{
public:
    virtual ~UserListControllerInterface() = default;

    // The selected slots, in ascending order.
    virtual void selectionChanged (const std::vector<int>& rows) = 0;
    // order[i] = the slot whose unit moves to slot i (all slots).
    virtual void dragInsert (const std::vector<int>& order) = 0;
    // Target slot -> source slot.
    virtual void dragCopy (const std::map<int, int>& map) = 0;
};
} // namespace ui
