#pragma once

#include "action/ProgramListEdits.h"
#include "gui/lists/ColumnTableView.h"
#include "gui/programs/ProgramListItemComponentWrapper.h"
#include "gui/programs/ProgramListViewInterface.h"

namespace v58314_ui
{
// Renders the 500 programs of a library as table rows and owns the in-place editing
// of names and microtunings. Keeps no copies: every paint reads the library.
class ProgramListView : public ui::ColumnTableView<ui::ProgramListViewInterface>,
                        public ListenerHolder<ui::ProgramListViewListener>,
                        private ProgramListItemMouseListener
{
public:
    explicit ProgramListView (v58314_data::LibraryData& library);
    ~ProgramListView() override;

    enum ColumnId
    {
        numberColumn = 1,
        nameColumn = 2,
        voiceTypeColumn = 3,
        vco1WaveColumn = 4,
        vco2WaveColumn = 5,
        multiTypeColumn = 6,
        scaleSetColumn = 7
    };

    int getNumRows() const override { return 500; }
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;

    void addViewListener (ui::ProgramListViewListener* l) override { addListener (l); }
    void removeViewListener (ui::ProgramListViewListener* l) override { removeListener (l); }
    int getNameColumnId() const override { return nameColumn; }
    bool editName (juce::Component* nameCell) override;

    // The row height given to new cell components.
    void setRowHeight (int height) { rowHeight = juce::jmax (1, height); }

    // A new name typed into row's label; invalid characters become blanks, a name of
    // nothing but invalid characters is refused. Returns true when the name was stored.
    bool renameProgram (int row, const juce::String& text);
    // A microtuning item chosen for row. Returns true when the byte changed.
    bool chooseMicrotuning (int row, int itemId);

    // Rows marked as found (the find bar's matches): a bar in the focus colour at the
    // row's left edge and a tint, selected or not.
    void setMarkedRows (const std::vector<int>& rows);
    bool isMarked (int row) const
    {
        return juce::isPositiveAndBelow (row, (int) marked.size()) && marked[(size_t) row];
    }
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;

private:
    void itemMouseDown (int row, const juce::MouseEvent&) override;
    void itemMouseDrag (int row, const juce::MouseEvent&) override;
    void itemMouseUp (int row, const juce::MouseEvent&) override;

    v58314_data::LibraryData& library;
    v58314_action::ProgramListEdits edits;
    ProgramListItemMouseListenerHolder itemMouseListeners;
    int rowHeight = 20;
    std::vector<bool> marked = std::vector<bool> (500, false);
};
} // namespace v58314_ui
