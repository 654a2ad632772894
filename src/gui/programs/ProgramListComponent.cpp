#include "gui/programs/ProgramListComponent.h"

#include "base/Broadcasters.h"
#include "base/DragCopyPreset.h"
#include "base/DragCopyTarget.h"
#include "base/DragInsertOrder.h"
#include "base/DragItem.h"
#include "base/SelectionStatus.h"
#include "data/SelectedTuning.h"

#include <algorithm>
#include <cstdlib>

namespace
{
bool ctrlHeld() { return juce::ModifierKeys::getCurrentModifiers().isCtrlDown(); }
} // namespace

ProgramListComponent::ProgramListComponent (const juce::String& name, ui::ProgramListViewInterface& v,
                                            ui::ProgramListControllerInterface& c, std::vector<int> map)
    : juce::Component (name)
    , view (v)
    , controller (c)
    , rowMap (std::move (map))
    , table ("ProgramList", this)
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

    view.addViewListener (this);
    data::DataChangeBroadcaster::getInstance()->addListener (this);
    ui::SelectedProgramStatus::getInstance()->addListener (this);
    copyStatusIntoTable();
    setSize (600, 400);
}

ProgramListComponent::~ProgramListComponent()
{
    view.removeViewListener (this);
    if (auto* b = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        b->removeListener (this);
    if (auto* s = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        s->removeListener (this);
}

void ProgramListComponent::setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight)
{
    insertIndicatorColour = insertIndicator;
    copyHighlightColour = copyHighlight;
}

void ProgramListComponent::setDragNames (const juce::String& programName, const juce::String& presetName)
{
    programDragName = programName;
    presetDragName = presetName;
}

void ProgramListComponent::setRowHeight (int height)
{
    table.setRowHeight (juce::jmax (height, 1));
    table.updateContent();
    table.repaint();
}

int ProgramListComponent::mapRow (int row) const
{
    return juce::isPositiveAndBelow (row, (int) rowMap.size()) ? rowMap[(size_t) row] : row;
}

void ProgramListComponent::resized() { table.setBounds (getLocalBounds()); }

int ProgramListComponent::getNumRows() { return view.getNumRows(); }

void ProgramListComponent::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    view.paintRowBackground (g, mapRow (row), width, height, selected);
    table.paintDropFeedback (g, row, width, height, dragKind != presetDrag && !ctrlHeld(), insertIndicatorColour,
                             copyHighlightColour);
}

void ProgramListComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    view.paintCell (g, mapRow (row), columnId, width, height, selected);
}

juce::Component* ProgramListComponent::refreshComponentForCell (int row, int columnId, bool selected,
                                                                juce::Component* existing)
{
    return view.refreshComponentForCell (mapRow (row), columnId, selected, existing);
}

std::vector<int> ProgramListComponent::selectedRowsMapped() const
{
    std::vector<int> rows;
    const auto selection = table.getSelectedRows();
    for (int i = 0; i < selection.size(); ++i)
        rows.push_back (mapRow (selection[i]));
    std::sort (rows.begin(), rows.end());
    return rows;
}

void ProgramListComponent::selectedRowsChanged (int)
{
    ui::SelectedProgramStatus::getInstance()->setSelection (selectedRowsMapped());
    controller.selectionChanged();
}

juce::var ProgramListComponent::getDragSourceDescription (const juce::SparseSet<int>&)
{
    return ui::DragItem::make (programDragName, selectedRowsMapped());
}

bool ProgramListComponent::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details,
                                                     juce::Component*, int, int)
{
    if (programDragName.isNotEmpty() && ui::DragItem::isOfType (details.description, programDragName))
    {
        dragKind = programDrag;
        return true;
    }
    if (presetDragName.isNotEmpty() && ui::DragItem::isOfType (details.description, presetDragName))
    {
        dragKind = presetDrag;
        return true;
    }
    return false;
}

void ProgramListComponent::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, juce::Component*, int,
                                        int)
{
    const int n = getNumRows();
    const auto sources = ui::DragItem::getValues (details.description);

    if (ui::DragItem::isOfType (details.description, presetDragName) && presetDragName.isNotEmpty())
    {
        const int target = table.getHoverRow();
        if (target < 0 || sources.empty())
            return;
        const auto map = ui::DragCopyPreset (n).plan (target, sources);
        std::map<int, int> mapped;
        for (auto [to, from] : map)
            mapped[mapRow (to)] = from;
        controller.dragCopyPreset (mapped, mapRow (target));
        std::vector<int> rows;
        for (auto& entry : map)
            rows.push_back (entry.first);
        selectRows (rows);
        return;
    }

    if (!ui::DragItem::isOfType (details.description, programDragName) || sources.empty())
        return;

    if (ctrlHeld())
    {
        const int target = table.getHoverRow();
        if (target < 0)
            return;
        const auto map = ui::DragCopyTarget (n).plan (target, sources);
        std::map<int, int> mapped;
        std::vector<int> rows;
        for (auto [to, from] : map)
        {
            mapped[mapRow (to)] = mapRow (from);
            rows.push_back (to);
        }
        controller.dragCopy (mapped, mapRow (target));
        selectRows (rows);
        return;
    }

    const int insert = table.getInsertRow();
    if (insert < 0)
        return;
    ui::DragInsertOrder planner (n);
    planner.plan (insert, sources);
    std::vector<int> order;
    for (auto row : planner.getOrder())
        order.push_back (mapRow (row));
    controller.dragInsert (order, insert);
    selectRows (planner.getLandingRows());
}

void ProgramListComponent::selectRows (const std::vector<int>& rows)
{
    juce::SparseSet<int> set;
    for (auto row : rows)
        set.addRange ({ row, row + 1 });
    table.setSelectedRows (set, juce::sendNotification);
}

void ProgramListComponent::copyStatusIntoTable()
{
    juce::SparseSet<int> set;
    for (auto program : *ui::SelectedProgramStatus::getInstance())
    {
        // The status holds programs; find their rows.
        int row = program;
        for (size_t r = 0; r < rowMap.size(); ++r)
            if (rowMap[r] == program)
            {
                row = (int) r;
                break;
            }
        set.addRange ({ row, row + 1 });
    }
    table.setSelectedRows (set, juce::dontSendNotification);
}

void ProgramListComponent::selectedProgramsChanged() { copyStatusIntoTable(); }

void ProgramListComponent::dataChanged()
{
    table.updateContent();
    table.repaint();
    controller.refreshCurrentProgram();
}

void ProgramListComponent::itemMouseDown (int row, const juce::MouseEvent& e)
{
    if (table.isRowSelected (row))
    {
        // Dragging a multi-selection must keep it: decide on mouse-up.
        deferredSelection = true;
        return;
    }
    deferredSelection = false;
    table.selectRowsBasedOnModifierKeys (row, e.mods, false);
}

void ProgramListComponent::itemMouseDrag (int row, const juce::MouseEvent& e)
{
    if (isDragAndDropActive())
        return;
    auto* rowComponent = table.getComponentForRowNumber (row);
    if (rowComponent == nullptr)
        return;
    const auto offset = e.getOffsetFromDragStart();
    if (std::abs (offset.x) + std::abs (offset.y) <= 4)
        return;
    const auto rows = selectedRowsMapped();
    if (rows.empty())
        return;

    deferredSelection = false;
    auto image = rowComponent->createComponentSnapshot (rowComponent->getLocalBounds());
    const auto mouse = e.getEventRelativeTo (rowComponent).getPosition();
    const juce::Point<int> imageOffset (-mouse.x, -mouse.y);
    startDragging (ui::DragItem::make (programDragName, rows), this, juce::ScaledImage (image), false, &imageOffset);
}

void ProgramListComponent::itemMouseUp (int row, const juce::MouseEvent& e)
{
    if (deferredSelection)
        table.selectRowsBasedOnModifierKeys (row, e.mods, true);
    deferredSelection = false;
}

void ProgramListComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* bar = dynamic_cast<juce::TabbedButtonBar*> (source);
    if (bar == nullptr || bar->getCurrentTabIndex() != 0)
        return;
    v58314_data::SelectedTuning::liveTuningMuted = true;
    copyStatusIntoTable();
    ui::SelectedProgramStatus::getInstance()->setSelection (selectedRowsMapped());
    controller.refreshCurrentProgram();
}
