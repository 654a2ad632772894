#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

// Describes a table (rows and columns) and renders it.
class ProgramListViewInterface
{
public:
    virtual ~ProgramListViewInterface() = default;

    virtual int getNumRows() const = 0;
    virtual int getNumColumns() const = 0;
    virtual juce::String getColumnName (int columnId) const = 0;
    virtual int getColumnWidth (int columnId) const = 0;
    virtual int getMinimumColumnWidth() const = 0;
    virtual int getColumnPropertyFlags() const = 0;
    virtual void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) = 0;
    virtual void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) = 0;
    virtual juce::Component* refreshComponentForCell (int row, int columnId, bool selected,
                                                      juce::Component* existing) = 0;

    virtual void addViewListener (ProgramListViewListener*) = 0;
    virtual void removeViewListener (ProgramListViewListener*) = 0;
};
} // namespace ui
