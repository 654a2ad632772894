/*
 * Connects a table to a list view and turns drops of the list's own rows into planned edits.
 * Painting calls arrive with table rows and go on to the view with mapped rows. A drop is planned
 * in table rows from the hover or insert row that the table tracked, the planned rows are mapped
 * and handed to copyRows or moveRows, and the landing rows are selected afterwards.
 */
#include "gui/lists/DraggableListComponent.h"

#include "base/Broadcasters.h"
#include "base/DragCopyTarget.h"
#include "base/DragInsertOrder.h"

#include <algorithm>

namespace ui
{
DraggableListComponent::DraggableListComponent (const juce::String& name, const juce::String& tableName,
                                                TableListViewInterface& v)
    : juce::Component (name)
    , view (v)
    , table (tableName, this)
{
    table.setListener (this);
    table.setMultipleSelectionEnabled (true);
    table.setHeaderHeight (28);
    auto& header = table.getHeader();
    header.setPopupMenuActive (false);
    // Column ids start at 1 because JUCE does not allow 0; the -1 sets no maximum width.
    for (int id = 1; id <= view.getNumColumns(); ++id)
        header.addColumn (view.getColumnName (id), id, view.getColumnWidth (id), view.getMinimumColumnWidth(), -1,
                          view.getColumnPropertyFlags());
    addAndMakeVisible (table);

    data::DataChangeBroadcaster::getInstance()->addListener (this);
    setSize (600, 400);
}

DraggableListComponent::~DraggableListComponent()
{
    // The broadcaster may be gone already at shutdown and must not be created anew.
    if (auto* b = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        b->removeListener (this);
}

bool DraggableListComponent::ctrlHeld() { return juce::ModifierKeys::getCurrentModifiers().isCtrlDown(); }

void DraggableListComponent::setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight)
{
    insertIndicatorColour = insertIndicator;
    copyHighlightColour = copyHighlight;
}

void DraggableListComponent::setRowHeight (int height)
{
    // A height of 0 or less becomes 1.
    table.setRowHeight (juce::jmax (height, 1));
    table.updateContent();
    table.repaint();
}

void DraggableListComponent::resized() { table.setBounds (getLocalBounds()); }

int DraggableListComponent::getNumRows() { return view.getNumRows(); }

void DraggableListComponent::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    view.paintRowBackground (g, mapRow (row), width, height, selected);
    // The feedback takes the unmapped row, because the table tracks its hover and insert rows in
    // table rows. It is drawn after the background so that the background does not cover it.
    table.paintDropFeedback (g, row, width, height, dropInserts(), insertIndicatorColour, copyHighlightColour);
}

void DraggableListComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    view.paintCell (g, mapRow (row), columnId, width, height, selected);
}

juce::Component* DraggableListComponent::refreshComponentForCell (int row, int columnId, bool selected,
                                                                  juce::Component* existing)
{
    return view.refreshComponentForCell (mapRow (row), columnId, selected, existing);
}

void DraggableListComponent::dataChanged()
{
    table.updateContent();
    table.repaint();
}

std::vector<int> DraggableListComponent::selectedRowsMapped() const
{
    std::vector<int> rows;
    const auto selection = table.getSelectedRows();
    for (int i = 0; i < selection.size(); ++i)
        rows.push_back (mapRow (selection[i]));
    // Mapping can break the ascending order of the selection.
    std::sort (rows.begin(), rows.end());
    return rows;
}

void DraggableListComponent::selectRows (const std::vector<int>& rows, juce::NotificationType notification)
{
    juce::SparseSet<int> set;
    // Rows outside the list are skipped; the range is half-open, so row 3 is added as 3 to 4.
    for (auto row : rows)
        if (juce::isPositiveAndBelow (row, getNumRows()))
            set.addRange ({ row, row + 1 });
    table.setSelectedRows (set, notification);
}

void DraggableListComponent::dropOwnRows (const std::vector<int>& sources)
{
    const int n = getNumRows();
    if (ctrlHeld())
    {
        // The table clears its hover and insert rows once the drop handler returns, so they must
        // be read during the drop.
        const int target = table.getHoverRow();
        if (target < 0)
            return;
        std::map<int, int> mapped;
        std::vector<int> rows;
        for (auto [to, from] : DragCopyTarget (n).plan (target, sources))
        {
            mapped[mapRow (to)] = mapRow (from);
            rows.push_back (to);
        }
        copyRows (mapped, mapRow (target));
        selectRows (rows, juce::sendNotification);
        return;
    }

    const int insert = table.getInsertRow();
    if (insert < 0)
        return;
    DragInsertOrder planner (n);
    planner.plan (insert, sources);
    std::vector<int> order;
    for (auto row : planner.getOrder())
        order.push_back (mapRow (row));
    // The rows move first, then the selection follows them to their new places.
    moveRows (order, insert);
    selectRows (planner.getLandingRows(), juce::sendNotification);
}
} // namespace ui
