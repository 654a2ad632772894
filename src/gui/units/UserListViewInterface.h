#pragma once

#include "gui/lists/TableListViewInterface.h"

namespace ui
{
// Describes a table of user unit slots (one row per slot) and renders it.
class UserListViewInterface : public TableListViewInterface
{
};
} // namespace ui
