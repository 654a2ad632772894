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
};
} // namespace ui
