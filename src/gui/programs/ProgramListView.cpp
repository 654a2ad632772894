/*
 * Paints the program table and handles the edits made inside its cells, using the row number
 * directly as the program index in the library. Numbers and parameter texts are drawn, while the
 * name and microtuning columns hold reusable wrapper components. A change in a wrapper runs
 * through its callback to renameProgram or chooseMicrotuning and on to the edits object, which
 * works on the same library the painting reads. Mouse events travel from the wrapper's child
 * through the shared listener holder to this view, which passes them to its own listeners.
 */
#include "gui/programs/ProgramListView.h"

#include "data/LibraryData.h"
#include "data/ParameterDescriptor.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
namespace
{
const ui::ListColumn columns[] = {
    { nullptr, 48, "ProgramListNumber" },
    { "ProgramListColumnProgramName", 180, "ProgramListName" },
    { "ProgramListColumnTimbType", 120, "ProgramListVoiceType" },
    { "ProgramListColumnVco1Wave", 80, "ProgramListVco1Wave" },
    { "ProgramListColumnVco2Wave", 80, "ProgramListVco2Wave" },
    { "ProgramListColumnMultiType", 120, "ProgramListMultiType" },
    { "ProgramListColumnScaleSet", 200, "ProgramListScaleSet" },
};

// The parameter (in parameter group 1) each column shows; 0 where it shows none.
using Parameters = v58314_data::ProgramParameters;
// Read with the column id minus one, so the entries must keep the order of the column table above:
// id 3 reads index 2, the voice mode. A column added there needs an entry here too.
const int parameterIndices[] = { 0,
                                 0,
                                 Parameters::voiceMode,
                                 Parameters::vco1Wave,
                                 Parameters::vco2Wave,
                                 Parameters::multiType,
                                 Parameters::microtuning };
} // namespace

ProgramListView::ProgramListView (v58314_data::LibraryData& lib)
    : ColumnTableView (columns)
    , library (lib)
    , edits (lib)
{
    itemMouseListeners.addListener (this);
}

// Matches the addListener in the constructor, so that the holder keeps no pointer to a destroyed
// view.
ProgramListView::~ProgramListView() { itemMouseListeners.removeListener (this); }

void ProgramListView::setMarkedRows (const std::vector<int>& rows)
{
    // Each call replaces the earlier marks. Rows outside the table are ignored, so {2, -1} marks
    // just row 2.
    std::fill (marked.begin(), marked.end(), false);
    for (auto row : rows)
        if (juce::isPositiveAndBelow (row, (int) marked.size()))
            marked[(size_t) row] = true;
}

void ProgramListView::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    ColumnTableView::paintRowBackground (g, row, width, height, selected);
    if (!isMarked (row))
        return;
    const juce::Colour mark (DefaultLookAndFeel::focusRingColour);
    // A thin tint over the normal background keeps the selection visible beneath the mark.
    g.setColour (mark.withAlpha (0.16f));
    g.fillRect (0, 0, width, height);
    g.setColour (mark);
    // The solid bar at the left edge leaves one pixel free above and below, which keeps the bars
    // of adjacent marked rows apart.
    g.fillRect (0, 1, 4, height - 2);
}

void ProgramListView::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    auto* column = findColumn (columnId);
    if (column == nullptr)
        return;

    juce::String text;
    int x = 0;
    if (columnId == numberColumn)
    {
        // Rows count from 0, the displayed numbers from 1.
        text = juce::String (row + 1);
        x = 12;
    }
    else if (const int parameter = parameterIndices[columnId - 1]; parameter != 0)
        text = v58314_data::ProgramData::getParameterText (library.getProgram (row).getBytes(), Parameters::soundGroup,
                                                           parameter);
    else
        return; // the name is shown by its label

    // This column uses the same two text colours as the wrapper's box; the other painted columns
    // are a shade darker.
    if (columnId == scaleSetColumn)
        g.setColour (selected ? juce::Colour (0xFFFFFFFF) : juce::Colour (0xFFD3D3D3));
    else
        g.setColour (selected ? juce::Colour (0xFFD3D3D3) : juce::Colour (0xFF808080));
    g.setFont (ui::FontLibrary::getInstance()->getFont (column->fontKey));
    g.drawText (text, x, 0, width - x, height, juce::Justification::centredLeft, true);
}

juce::Component* ProgramListView::refreshComponentForCell (int row, int columnId, bool selected,
                                                           juce::Component* existing)
{
    if (columnId != nameColumn && columnId != scaleSetColumn)
    {
        // The cell component passed in is owned by this method: it must be either returned or
        // deleted. Deleting a null pointer does nothing.
        delete existing;
        return nullptr;
    }

    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (existing);
    if (wrapper == nullptr)
    {
        delete existing;
        wrapper = new ProgramListItemComponentWrapper (itemMouseListeners, rowHeight);
        // The callbacks are set once, when the wrapper is created, and ask it for its row when
        // they fire. Capturing the row number instead would edit the wrong program after the
        // wrapper has been reused.
        wrapper->getLabel().onTextChange = [this, wrapper]
        {
            // A refused name puts the stored one back into the label.
            if (!renameProgram (wrapper->getRow(), wrapper->getLabel().getText()))
                wrapper->getLabel().setText (library.getProgram (wrapper->getRow()).getName(),
                                             juce::dontSendNotification);
        };
        wrapper->getComboBox().onChange = [this, wrapper]
        { chooseMicrotuning (wrapper->getRow(), wrapper->getComboBox().getSelectedId()); };
    }

    // Must come before showLabel, so that an editor open for another row is closed and the new
    // name is accepted.
    wrapper->setRow (row, selected);
    const auto& program = library.getProgram (row);
    if (columnId == nameColumn)
        wrapper->showLabel (program.getName(), ui::FontLibrary::getInstance()->getFont ("ProgramListName"));
    else
        wrapper->showComboBox (ProgramListItemComboBox::byteToItemId (program.getScaleSet()));
    return wrapper;
}

bool ProgramListView::editName (juce::Component* nameCell)
{
    // Gives null for a missing cell or another kind of component; a microtuning cell is turned
    // away by its hidden label.
    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (nameCell);
    if (wrapper == nullptr || !wrapper->getLabel().isVisible())
        return false;
    wrapper->getLabel().showEditor();
    return wrapper->getLabel().isBeingEdited();
}

// A false result makes the label's callback restore the stored name.
bool ProgramListView::renameProgram (int row, const juce::String& text) { return edits.renameProgram (row, text); }

bool ProgramListView::chooseMicrotuning (int row, int itemId)
{
    // Id 0 means that nothing is selected and would turn into byte -1, so it is refused; id 21
    // stores 128.
    return itemId >= 1 && edits.setMicrotuning (row, ProgramListItemComboBox::itemIdToByte (itemId));
}

void ProgramListView::itemMouseDown (int row, const juce::MouseEvent& e)
{
    // The row is passed on unchanged, and the position is still relative to the label or box, not
    // to the table.
    callListeners ([&] (ui::ProgramListViewListener& l) { l.itemMouseDown (row, e); });
}

void ProgramListView::itemMouseDrag (int row, const juce::MouseEvent& e)
{
    callListeners ([&] (ui::ProgramListViewListener& l) { l.itemMouseDrag (row, e); });
}

void ProgramListView::itemMouseUp (int row, const juce::MouseEvent& e)
{
    callListeners ([&] (ui::ProgramListViewListener& l) { l.itemMouseUp (row, e); });
}
} // namespace v58314_ui
