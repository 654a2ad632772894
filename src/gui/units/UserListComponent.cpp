#include "gui/units/UserListComponent.h"

#include "base/Broadcasters.h"
#include "base/DragCopyTarget.h"
#include "base/DragInsertOrder.h"
#include "base/DragItem.h"

namespace
{
bool ctrlHeld() { return juce::ModifierKeys::getCurrentModifiers().isCtrlDown(); }
} // namespace

UserListComponent::UserListComponent (const juce::String& name, ui::UserListViewInterface& v,
                                      ui::UserListControllerInterface& c)
    : juce::Component (name)
    , view (v)
    , controller (c)
    , table ("UserList", this)
{
    table.setListener (this);
    table.setMultipleSelectionEnabled (true);
    table.setHeaderHeight (28);
    auto& header = table.getHeader();
    header.setPopupMenuActive (false);
    for (int id = 1; id <= view.getNumColumns(); ++id)
        header.addColumn (view.getColumnName (id), id, view.getColumnWidth (id), view.getMinimumColumnWidth(), -1,
                          view.getColumnPropertyFlags());
    addAndMakeVisible (table);

    data::DataChangeBroadcaster::getInstance()->addListener (this);
    setSize (600, 400);
}

UserListComponent::~UserListComponent()
{
    if (auto* b = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        b->removeListener (this);
}

void UserListComponent::setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight)
{
    insertIndicatorColour = insertIndicator;
    copyHighlightColour = copyHighlight;
}

void UserListComponent::setRowHeight (int height)
{
    table.setRowHeight (juce::jmax (height, 1));
    table.updateContent();
    table.repaint();
}

void UserListComponent::resized() { table.setBounds (getLocalBounds()); }

int UserListComponent::getNumRows() { return view.getNumRows(); }

void UserListComponent::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    view.paintRowBackground (g, row, width, height, selected);
    table.paintDropFeedback (g, row, width, height, !ctrlHeld(), insertIndicatorColour, copyHighlightColour);
}

void UserListComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    view.paintCell (g, row, columnId, width, height, selected);
}

juce::Component* UserListComponent::refreshComponentForCell (int row, int columnId, bool selected,
                                                             juce::Component* existing)
{
    return view.refreshComponentForCell (row, columnId, selected, existing);
}

std::vector<int> UserListComponent::getSelectedSlots() const
{
    // SparseSet keeps its ranges sorted, so the slots come out in ascending order.
    std::vector<int> rows;
    const auto selection = table.getSelectedRows();
    for (int i = 0; i < selection.size(); ++i)
        rows.push_back (selection[i]);
    return rows;
}

void UserListComponent::selectedRowsChanged (int) { controller.selectionChanged (getSelectedSlots()); }

juce::var UserListComponent::getDragSourceDescription (const juce::SparseSet<int>&)
{
    return ui::DragItem::make (ui::UserListDragItem::name, getSelectedSlots());
}

bool UserListComponent::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details,
                                                  juce::Component*, int, int)
{
    if (!ui::DragItem::isOfType (details.description, ui::UserListDragItem::name))
        return false;
    dragKind = userSlotDrag;
    return true;
}

void UserListComponent::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, juce::Component*, int, int)
{
    dragKind = noDrag;
    const auto sources = ui::DragItem::getValues (details.description);
    if (!ui::DragItem::isOfType (details.description, ui::UserListDragItem::name) || sources.empty())
        return;
    const int n = getNumRows();

    if (ctrlHeld())
    {
        const int target = table.getHoverRow();
        if (target < 0)
            return;
        const auto map = ui::DragCopyTarget (n).plan (target, sources);
        std::vector<int> rows;
        for (auto& entry : map)
            rows.push_back (entry.first);
        controller.dragCopy (map);
        selectRows (rows, juce::sendNotification);
        return;
    }

    const int insert = table.getInsertRow();
    if (insert < 0)
        return;
    ui::DragInsertOrder planner (n);
    planner.plan (insert, sources);
    controller.dragInsert (planner.getOrder());
    selectRows (planner.getLandingRows(), juce::sendNotification);
}

void UserListComponent::showSelection (const std::vector<int>& slots)
{
    selectRows (slots, juce::dontSendNotification);
}

void UserListComponent::selectRows (const std::vector<int>& rows, juce::NotificationType notification)
{
    juce::SparseSet<int> set;
    for (auto row : rows)
        if (juce::isPositiveAndBelow (row, getNumRows()))
            set.addRange ({ row, row + 1 });
    table.setSelectedRows (set, notification);
}

void UserListComponent::dataChanged()
{
    table.updateContent();
    table.repaint();
}
