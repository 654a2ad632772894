/*
 * Turns a row and column into text and draws it. Painting looks up the column's font, picks a
 * colour and asks getCellText for the words, which reads the slot through the accessor given at
 * construction. The accessor is what lets one view serve every unit kind.
 */
#include "gui/units/UserListView.h"

#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
namespace
{
// Listed in the order of ColumnId, from number to API; keep the two in step.
const ui::ListColumn columns[] = {
    { nullptr, 48, "ProgramListNumber" },
    { "UserListColumnName", 180, "ProgramListName" },
    { "UserListColumnVersion", 80, "ProgramListCategory" },
    { "UserListColumnAPI", 80, "ProgramListCategory" },
};
} // namespace

UserListView::UserListView (v58314_data::UserData& u, int count, SlotAccessor accessor)
    : ColumnTableView (columns)
    , user (u)
    , slotCount (count)
    , slotOf (accessor)
{
}

juce::String UserListView::getCellText (int row, int columnId) const
{
    if (columnId == numberColumn)
        return juce::String (row + 1);
    // Stops a row outside 0..slotCount-1 from reaching the accessor.
    if (findColumn (columnId) == nullptr || !juce::isPositiveAndBelow (row, slotCount))
        return {};

    const auto& slot = slotOf (user, row);
    if (slot.getState() == v58314_data::UserSlotData::stateEmpty)
        return "---";
    switch (columnId)
    {
        case nameColumn:
            return slot.getNameText();
        case versionColumn:
            return slot.getVersionText();
        case apiColumn:
            return slot.getApiText();
        default:
            return {};
    }
}

void UserListView::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    auto* column = findColumn (columnId);
    if (column == nullptr)
        return;

    // The name stays white; the other columns only brighten when their row is selected.
    if (columnId == nameColumn)
        g.setColour (juce::Colour (0xFFFFFFFF));
    else
        g.setColour (selected ? juce::Colour (0xFFD3D3D3) : juce::Colour (0xFF808080));
    g.setFont (ui::FontLibrary::getInstance()->getFont (column->fontKey));
    const int x = columnId == numberColumn ? 12 : 0;
    g.drawText (getCellText (row, columnId), x, 0, width - x, height, juce::Justification::centredLeft, true);
}

juce::Component* UserListView::refreshComponentForCell (int, int, bool, juce::Component* existing)
{
    // JUCE passes ownership of the old cell component to this method, so it is deleted here; cells
    // are purely painted.
    delete existing;
    return nullptr;
}
} // namespace v58314_ui
