#include "gui/programs/ProgramListView.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/CVTXResource.h"
#include "data/LibraryData.h"
#include "gui/lists/DraggableTableListBox.h"
#include "gui/look/FontLibrary.h"

#include <iterator>

namespace v58314_ui
{
namespace
{

struct ColumnInfo
{
    const char* headerKey;
    int width;
    const char* fontKey;
    int parameterIndex; // in parameter group 1; 0 where the column shows no parameter
};

const ColumnInfo columns[] = {
    { nullptr, 48, "ProgramListNumber", 0 },
    { "ProgramListColumnProgramName", 180, "ProgramListName", 0 },
    { "ProgramListColumnTimbType", 120, "ProgramListVoiceType", 3 },
    { "ProgramListColumnVco1Wave", 80, "ProgramListVco1Wave", 4 },
    { "ProgramListColumnVco2Wave", 80, "ProgramListVco2Wave", 10 },
    { "ProgramListColumnMultiType", 120, "ProgramListMultiType", 16 },
    { "ProgramListColumnScaleSet", 200, "ProgramListScaleSet", 30 },
};

const ColumnInfo* findColumn (int columnId)
{
    return juce::isPositiveAndBelow (columnId - 1, (int) std::size (columns)) ? &columns[columnId - 1] : nullptr;
}
} // namespace

ProgramListView::ProgramListView (v58314_data::LibraryData& lib)
    : library (lib)
{
    itemMouseListeners.addListener (this);
}

ProgramListView::~ProgramListView() { itemMouseListeners.removeListener (this); }

juce::String ProgramListView::getColumnName (int columnId) const
{
    auto* column = findColumn (columnId);
    return column != nullptr && column->headerKey != nullptr ? translate (column->headerKey) : juce::String();
}

int ProgramListView::getColumnWidth (int columnId) const
{
    auto* column = findColumn (columnId);
    return column != nullptr ? column->width : 0;
}

int ProgramListView::getColumnPropertyFlags() const
{
    return juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
}

void ProgramListView::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    ui::DraggableTableListBox::paintListRowBackground (g, width, height, selected);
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
        text = juce::String (row + 1);
        x = 12;
    }
    else if (column->parameterIndex != 0)
        text =
            v58314_data::ProgramData::getParameterText (library.getProgram (row).getBytes(), 1, column->parameterIndex);
    else
        return; // the name is shown by its label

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
        delete existing;
        return nullptr;
    }

    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (existing);
    if (wrapper == nullptr)
    {
        delete existing;
        wrapper = new ProgramListItemComponentWrapper (itemMouseListeners, rowHeight);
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

    wrapper->setRow (row, selected);
    const auto& program = library.getProgram (row);
    if (columnId == nameColumn)
        wrapper->showLabel (program.getName(), ui::FontLibrary::getInstance()->getFont ("ProgramListName"));
    else
        wrapper->showComboBox (ProgramListItemComboBox::byteToItemId (program.getScaleSet()));
    return wrapper;
}

juce::String ProgramListView::filterName (const juce::String& text, int& replaced)
{
    static const juce::String allowed (
        " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?#$%&'()*+,-./:;<=>@");
    replaced = 0;
    juce::String result;
    for (auto c : text)
    {
        if (allowed.containsChar (c))
            result += c;
        else
        {
            result += ' ';
            ++replaced;
        }
    }
    return result;
}

bool ProgramListView::renameProgram (int row, const juce::String& text)
{
    auto& program = library.getProgram (row);
    const auto oldName = program.getName();
    if (text == oldName)
        return false;

    int replaced = 0;
    const auto filtered = filterName (text, replaced);
    if (replaced == text.length())
        return false; // nothing usable was typed

    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->beginNewTransaction ("PasteProgramName");
    undo->perform (new v58314_action::SetProgramNameAction (row, filtered, program));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    return true;
}

bool ProgramListView::chooseMicrotuning (int row, int itemId)
{
    if (itemId < 1)
        return false;
    const int value = ProgramListItemComboBox::itemIdToByte (itemId);
    auto& program = library.getProgram (row);
    if (value == program.getScaleSet())
        return false;

    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->beginNewTransaction ("PasteProgramTuning");
    undo->perform (new v58314_action::SetProgramTuningAction (row, value, program));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    return true;
}

void ProgramListView::itemMouseDown (int row, const juce::MouseEvent& e)
{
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
