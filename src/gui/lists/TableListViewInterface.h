#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Describes a table (rows and columns) and renders it, for the component that hosts
// the table.
class TableListViewInterface
{
public:
    virtual ~TableListViewInterface() = default;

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
};
} // namespace ui
