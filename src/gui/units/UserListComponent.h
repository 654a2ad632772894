#pragma once

#include "gui/lists/DraggableListComponent.h"
#include "gui/units/UserListControllerInterface.h"
#include "gui/units/UserListViewInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

// Hosts a user unit table: the list host in front of a view and a controller. Rows are
// slot numbers; a drag carries the selected slots as a "UserListDragItem".
class UserListComponent : public ui::DraggableListComponent
{
public:
    UserListComponent (const juce::String& name, ui::UserListViewInterface& view,
                       ui::UserListControllerInterface& controller);

    enum DragKind
    {
        noDrag = 0,
        userSlotDrag = 1
    };

    // Shows the slots as selected without telling the controller.
    void showSelection (const std::vector<int>& slots);
    std::vector<int> getSelectedSlots() const { return selectedRowsMapped(); }

    // Table model.
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

    // Drops.
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int x,
                                   int y) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int x, int y) override;

private:
    void copyRows (const std::map<int, int>& map, int) override { controller.dragCopy (map); }
    void moveRows (const std::vector<int>& order, int) override { controller.dragInsert (order); }

    ui::UserListControllerInterface& controller;
    int dragKind = noDrag;
};
