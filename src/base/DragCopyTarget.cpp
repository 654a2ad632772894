#include "base/DragCopyTarget.h"

#include <algorithm>

namespace ui
{
std::map<int, int> DragCopyTarget::plan (int targetRow, const std::vector<int>& sources) const
{
    std::map<int, int> map;
    const int count = (int) sources.size();
    if (count == 0 || count > rowCount)
        return map;
    const int start = std::max (0, std::min (targetRow, rowCount - count));
    for (int i = 0; i < count; ++i)
        map[start + i] = sources[(size_t) i];
    return map;
}
} // namespace ui
