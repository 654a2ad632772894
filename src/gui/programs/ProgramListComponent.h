#pragma once

#include "base/StatusObservers.h"
#include "gui/lists/DraggableTableListBox.h"
#include "gui/programs/ProgramListControllerInterface.h"
#include "gui/programs/ProgramListViewInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

// Hosts a program table: the table model in front of a view and a controller, the
// selection bookkeeping, and the drag-and-drop gestures turned into controller calls.
class ProgramListComponent : public juce::Component,
                             public juce::TableListBoxModel,
                             public data::DataChangeObserver,
                             public ui::DraggableTableListBoxListener,
                             public juce::DragAndDropContainer,
                             public ui::SelectedProgramStatusObserver,
                             public ui::ProgramListViewListener,
                             public juce::ChangeListener
{
public:
    ProgramListComponent (const juce::String& name, ui::ProgramListViewInterface& view,
                          ui::ProgramListControllerInterface& controller, std::vector<int> rowMap = {});
    ~ProgramListComponent() override;

    enum DragKind
    {
        noDrag = 0,
        programDrag = 1,
        presetDrag = 2
    };

    void setIndicatorColours (juce::Colour insertIndicator, juce::Colour copyHighlight);
    void setDragNames (const juce::String& programDragName, const juce::String& presetDragName);
    void setRowHeight (int height);

    ui::DraggableTableListBox& getTable() { return table; }
    int mapRow (int row) const;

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

    void selectedProgramsChanged() override;
    void dataChanged() override;

    // Mouse events forwarded from the name labels and microtuning boxes.
    void itemMouseDown (int row, const juce::MouseEvent&) override;
    void itemMouseDrag (int row, const juce::MouseEvent&) override;
    void itemMouseUp (int row, const juce::MouseEvent&) override;

    // The tab bar: the program page came to the front.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    std::vector<int> selectedRowsMapped() const;
    void copyStatusIntoTable();
    void selectRows (const std::vector<int>& rows);

    ui::ProgramListViewInterface& view;
    ui::ProgramListControllerInterface& controller;
    std::vector<int> rowMap;
    juce::Colour insertIndicatorColour{ 0xFF555555 };
    juce::Colour copyHighlightColour{ 0xFF555555 };
    juce::String programDragName, presetDragName;
    int dragKind = noDrag;
    bool deferredSelection = false;
    ui::DraggableTableListBox table;
};
