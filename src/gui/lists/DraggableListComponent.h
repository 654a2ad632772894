#pragma once

#include "base/StatusObservers.h"
#include "gui/lists/DraggableTableListBox.h"
#include "gui/lists/TableListViewInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <vector>

namespace ui
{
// What every list host shares: the table model in front of a view (rows passed through
// mapRow), the drop indicators, refreshing on data changes, and drops of the list's own
// rows turned into a copy (Ctrl held) or a move. The subclass decides which drags it
// accepts and hands the planned edits to its controller.
class DraggableListComponent : public juce::Component,
                               public juce::TableListBoxModel,
                               public data::DataChangeObserver,
                               public DraggableTableListBoxListener,
                               public juce::DragAndDropContainer
{
public:
    DraggableListComponent (const juce::String& name, const juce::String& tableName, TableListViewInterface& view);
    ~DraggableListComponent() override;

    void setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight);
    void setRowHeight (int height);

    DraggableTableListBox& getTable() { return table; }
    // The view's row of a table row; rows are the view's rows unless a subclass maps them.
    virtual int mapRow (int row) const { return row; }

    void resized() override;

    // Table model.
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;

    void dataChanged() override;

protected:
    static bool ctrlHeld();
    // Whether a drop now would insert (the bar) rather than copy (the hover row filled).
    virtual bool dropInserts() const { return !ctrlHeld(); }

    // The selected rows, mapped, in ascending order.
    std::vector<int> selectedRowsMapped() const;
    void selectRows (const std::vector<int>& rows, juce::NotificationType);

    // A drop of the list's own rows: with Ctrl held a copy over the rows from the hover row
    // on, otherwise a move to the insert row; the rows where the items landed are then
    // selected. A drop outside the rows does nothing.
    void dropOwnRows (const std::vector<int>& sources);
    // Target -> source, both mapped, and the mapped hover row.
    virtual void copyRows (const std::map<int, int>& map, int targetRow) = 0;
    // order[i] = the (mapped) row that moves to row i, and the insert row.
    virtual void moveRows (const std::vector<int>& order, int insertRow) = 0;

private:
    TableListViewInterface& view;
    juce::Colour insertIndicatorColour{ 0xFF555555 };
    juce::Colour copyHighlightColour{ 0xFF555555 };
    DraggableTableListBox table;
};
} // namespace ui
