#pragma once

#include "gui/lists/TableListViewInterface.h"

namespace ui
{
// Told about mouse events on the cell components, with the row they belong to.
class ProgramListViewListener
{
public:
    virtual ~ProgramListViewListener() = default;
    virtual void itemMouseDown (int row, const juce::MouseEvent&) = 0;
    virtual void itemMouseDrag (int row, const juce::MouseEvent&) = 0;
    virtual void itemMouseUp (int row, const juce::MouseEvent&) = 0;
};

// Describes the program table and renders it; the host listens to its cell components.
class ProgramListViewInterface : public TableListViewInterface
{
public:
    virtual void addViewListener (ProgramListViewListener*) = 0;
    virtual void removeViewListener (ProgramListViewListener*) = 0;

    // The column whose cell components edit the program names.
    virtual int getNameColumnId() const = 0;
    // Opens the in-place name editor of a cell component made for the name column (the
    // one a double-click opens); false when the component is no name cell.
    virtual bool editName (juce::Component* nameCell) = 0;
};
} // namespace ui
