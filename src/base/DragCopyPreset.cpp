#include "base/DragCopyPreset.h"

#include <algorithm>

namespace ui
{
std::map<int, int> DragCopyPreset::plan (int targetRow, const std::vector<int>& sources) const
{
    std::map<int, int> map;
    if (targetRow < 0)
        return map;
    const int count = std::min ((int) sources.size(), rowCount - targetRow);
    for (int i = 0; i < count; ++i)
        map[targetRow + i] = sources[(size_t) i];
    return map;
}
} // namespace ui
