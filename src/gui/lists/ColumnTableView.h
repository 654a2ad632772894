#pragma once

#include "base/CVTXResource.h"
#include "gui/lists/DraggableTableListBox.h"

namespace ui
{
// One column of a list: its header text key (none for an empty header), width and the
// font key of its cells.
struct ListColumn
{
    const char* headerKey;
    int width;
    const char* fontKey;
};

// The part every list view shares: columns 1..n described by a fixed table, each at
// least 20 pixels wide, visible and resizable only, and the rows painted as all our
// lists paint them. Interface is the list's view interface.
template <class Interface>
class ColumnTableView : public Interface
{
public:
    template <size_t count>
    explicit ColumnTableView (const ListColumn (&table)[count])
        : columnTable (table)
        , columnCount ((int) count)
    {
    }

    int getNumColumns() const override { return columnCount; }

    juce::String getColumnName (int columnId) const override
    {
        auto* column = findColumn (columnId);
        return column != nullptr && column->headerKey != nullptr ? translate (column->headerKey) : juce::String();
    }

    int getColumnWidth (int columnId) const override
    {
        auto* column = findColumn (columnId);
        return column != nullptr ? column->width : 0;
    }

    int getMinimumColumnWidth() const override { return 20; }

    int getColumnPropertyFlags() const override
    {
        return juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
    }

    void paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected) override
    {
        DraggableTableListBox::paintListRowBackground (g, width, height, selected);
    }

protected:
    // The column of the id, or null for an id outside the table.
    const ListColumn* findColumn (int columnId) const
    {
        return juce::isPositiveAndBelow (columnId - 1, columnCount) ? &columnTable[columnId - 1] : nullptr;
    }

private:
    const ListColumn* columnTable;
    int columnCount;
};
} // namespace ui
