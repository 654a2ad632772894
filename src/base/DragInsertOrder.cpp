#include "base/DragInsertOrder.h"

#include <algorithm>

namespace ui
{
void DragInsertOrder::plan (int insertPosition, const std::vector<int>& movedRows)
{
    order.clear();
    landingRows.clear();

    // Rows outside the table or named twice cannot move; keep the rest in the given order.
    std::vector<bool> moved ((size_t) std::max (rowCount, 0), false);
    std::vector<int> moving;
    for (auto row : movedRows)
        if (row >= 0 && row < rowCount && !moved[(size_t) row])
        {
            moved[(size_t) row] = true;
            moving.push_back (row);
        }

    int t = std::clamp (insertPosition, 0, std::max (rowCount, 0));
    const int originalT = t;
    std::vector<int> remaining;
    for (int row = 0; row < rowCount; ++row)
    {
        if (moved[(size_t) row])
        {
            if (row < originalT)
                --t;
        }
        else
            remaining.push_back (row);
    }

    order.assign (remaining.begin(), remaining.begin() + t);
    order.insert (order.end(), moving.begin(), moving.end());
    order.insert (order.end(), remaining.begin() + t, remaining.end());
    for (size_t i = 0; i < moving.size(); ++i)
        landingRows.push_back (t + (int) i);
}
} // namespace ui
