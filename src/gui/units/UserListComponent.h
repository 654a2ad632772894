#pragma once

#include "base/StatusObservers.h"
#include "gui/lists/DraggableTableListBox.h"
#include "gui/units/UserListControllerInterface.h"
#include "gui/units/UserListViewInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

// Hosts a user unit table: the table model in front of a view and a controller, and
// the drag-and-drop gestures turned into controller calls. Rows are slot numbers; a
// drag carries the selected slots as a "UserListDragItem".
class UserListComponent : public juce::Component,
                          public juce::TableListBoxModel,
                          public data::DataChangeObserver,
                          public ui::DraggableTableListBoxListener,
                          public juce::DragAndDropContainer
{
public:
    UserListComponent (const juce::String& name, ui::UserListViewInterface& view,
                       ui::UserListControllerInterface& controller);
    ~UserListComponent() override;

    enum DragKind
    {
        noDrag = 0,
        userSlotDrag = 1
    };

    void setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight);
    void setRowHeight (int height);
    // Shows the slots as selected without telling the controller.
    void showSelection (const std::vector<int>& slots);
    std::vector<int> getSelectedSlots() const;

    ui::DraggableTableListBox& getTable() { return table; }

    void resized() override;

    // Table model.
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

    // Drops.
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int x,
                                   int y) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int x, int y) override;

    void dataChanged() override;

private:
    void selectRows (const std::vector<int>& rows, juce::NotificationType);

    ui::UserListViewInterface& view;
    ui::UserListControllerInterface& controller;
    juce::Colour insertIndicatorColour{ 0xFF555555 };
    juce::Colour copyHighlightColour{ 0xFF555555 };
    int dragKind = noDrag;
    ui::DraggableTableListBox table;
};
