/*
 * Shows the archive's lists, lets the user create, rename and delete them, and takes sounds
 * dropped on a row. Row n stands for lists[n], a copy that refresh() reads anew, while `chosen`
 * keeps the picked list by id so that it survives a change of rows. Edits go through
 * ArchiveListEdits and refresh() brings the pane up to date after them. A new choice is reported
 * by onChosen, mostly by way of the list box's selection callback.
 */
#include "gui/archive/ArchiveListsPane.h"

#include "gui/archive/ArchiveDragDescription.h"
#include "gui/archive/ArchivePrompt.h"

#include "base/CVTXResource.h"
#include "base/DragItem.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
namespace
{
const juce::Colour background (0xFF111111), text (0xFFD3D3D3), dim (0xFF888888), selectedRow (0xFF3A3A3A);

} // namespace

ArchiveListsPane::ArchiveListsPane (ArchiveListEdits& e)
    : edits (e)
{
    title.setText (translate ("ArchiveListsTitle"), juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, text);
    title.setFont (juce::Font (14.0f, juce::Font::bold));
    listBox.setColour (juce::ListBox::backgroundColourId, background);
    listBox.setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF333333));
    listBox.setOutlineThickness (1);
    listBox.setRowHeight (22);
    listBox.setTitle (translate ("ArchiveListsTitle"));
    newButton.setButtonText (translate ("ArchiveListNew"));
    renameButton.setButtonText (translate ("ArchiveListRename"));
    deleteButton.setButtonText (translate ("ArchiveListDelete"));
    newButton.onClick = [this] { askForNewList(); };
    renameButton.onClick = [this] { askToRename(); };
    deleteButton.onClick = [this] { showFailure (deleteChosen()); };
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{ &title, &listBox, &newButton, &renameButton, &deleteButton })
        addAndMakeVisible (c);
    // Comes last because it works on the list box and also sets whether rename and delete are
    // enabled.
    refresh();
}

void ArchiveListsPane::refresh()
{
    // After a failed read the pane shows no lists rather than the previous ones.
    if (edits.getLists().getLists (lists).failed())
        lists.clear();
    listBox.updateContent();
    // Looks the chosen list up by id, since its row may have changed. If it went from row 2 to 4,
    // row 4 is selected and selectedRowsChanged() finds the same id, so nothing is reported.
    int row = -1;
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].id == chosen)
            row = (int) i;
    if (row < 0 && chosen != 0)
    {
        // Set to 0 before the rows are deselected: selectedRowsChanged() then sees no change and
        // stays quiet, and onChosen (0) is called once, below.
        chosen = 0;
        listBox.deselectAllRows();
        if (onChosen)
            onChosen (0);
    }
    else if (row >= 0 && listBox.getSelectedRow() != row)
        listBox.selectRow (row);
    renameButton.setEnabled (chosen != 0);
    deleteButton.setEnabled (chosen != 0);
    listBox.repaint();
}

void ArchiveListsPane::chooseList (juce::int64 id)
{
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].id == id)
        {
            // Selecting the row is enough, as selectedRowsChanged() sets `chosen` and reports it.
            // An id not in `lists` ends in no selection, that is, list 0.
            listBox.selectRow ((int) i);
            return;
        }
    listBox.deselectAllRows();
}

int ArchiveListsPane::getNumRows() { return (int) lists.size(); }

void ArchiveListsPane::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= (int) lists.size())
        return;
    // The row under a drag takes its colour before the selected one, so the drop target shows on
    // the chosen list too.
    g.fillAll (row == dropRow ? juce::Colour (0xFF555555) : selected ? selectedRow : background);
    const auto& list = lists[(size_t) row];
    g.setFont (ui::FontLibrary::getInstance()->getFont ("ProgramListName").withHeight (14.0f));
    const auto count = juce::String (list.count);
    // Name and count meet without overlapping: at a width of 200 the name runs from 6 to 156 and
    // the count from 156 to 196.
    const int countWidth = 40;
    g.setColour (selected ? juce::Colours::white : text);
    g.drawText (list.name, 6, 0, width - countWidth - 10, height, juce::Justification::centredLeft, true);
    g.setColour (dim);
    g.drawText (count, width - countWidth - 4, 0, countWidth, height, juce::Justification::centredRight, false);
}

void ArchiveListsPane::selectedRowsChanged (int row)
{
    // The list box passes -1 when nothing is selected, which becomes id 0.
    const auto id = row >= 0 && row < (int) lists.size() ? lists[(size_t) row].id : 0;
    renameButton.setEnabled (id != 0);
    deleteButton.setEnabled (id != 0);
    // Keeps refresh() from reporting a choice again when it only selects the same list at its new
    // row.
    if (id == chosen)
        return;
    chosen = id;
    if (onChosen)
        onChosen (chosen);
}

void ArchiveListsPane::deleteKeyPressed (int) { showFailure (deleteChosen()); }

bool ArchiveListsPane::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::F2Key))
    {
        askToRename();
        return true;
    }
    return false;
}

void ArchiveListsPane::showFailure (const juce::Result& r)
{
    if (r.failed())
        AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
}

// The reload has to come before chooseList(), which searches `lists` and would not find the new id
// there. On failure the choice stays as it was.
juce::Result ArchiveListsPane::createList (const juce::String& name)
{
    juce::int64 id = 0;
    auto r = edits.create (name, id);
    if (r.wasOk())
    {
        refresh();
        chooseList (id);
    }
    return r;
}

juce::Result ArchiveListsPane::renameChosen (const juce::String& name)
{
    // With nothing chosen this counts as success, so the caller shows no alert.
    if (chosen == 0)
        return juce::Result::ok();
    auto r = edits.rename (chosen, name);
    refresh();
    return r;
}

juce::Result ArchiveListsPane::deleteChosen()
{
    if (chosen == 0)
        return juce::Result::ok();
    auto r = edits.remove (chosen);
    // Finds the deleted id gone, sets the choice to 0 and reports it. If the delete failed, the
    // list is still chosen.
    refresh();
    return r;
}

void ArchiveListsPane::askForName (const juce::String& titleKey, const juce::String& initial,
                                   std::function<void (const juce::String&)> answered)
{
    ArchivePrompt::ask (*this, ::translate (titleKey), translate ("ArchiveListNamePrompt"), initial, 0, {},
                        std::move (answered));
}

void ArchiveListsPane::askForNewList()
{
    askForName ("ArchiveListNewTitle", {}, [this] (const juce::String& name) { showFailure (createList (name)); });
}

void ArchiveListsPane::askToRename()
{
    if (chosen == 0)
        return;
    // The present name is where the prompt starts.
    juce::String current;
    for (const auto& l : lists)
        if (l.id == chosen)
            current = l.name;
    askForName ("ArchiveListRenameTitle", current,
                [this] (const juce::String& name) { showFailure (renameChosen (name)); });
}

bool ArchiveListsPane::isInterestedInDragSource (const SourceDetails& details)
{
    return ui::DragItem::isOfType (details.description, ui::ArchiveSoundDragItem::name);
}

int ArchiveListsPane::rowAt (const SourceDetails& details) const
{
    // The drag position is relative to this pane, the rows to the list box. Beside or below the
    // rows the result is -1.
    const auto point = listBox.getLocalPoint (this, details.localPosition);
    return listBox.getRowContainingPosition (point.x, point.y);
}

void ArchiveListsPane::itemDragMove (const SourceDetails& details)
{
    const int row = rowAt (details);
    // Moves arrive continuously, so the box is repainted only when the row changes.
    if (row != dropRow)
    {
        dropRow = row;
        listBox.repaint();
    }
}

void ArchiveListsPane::itemDragExit (const SourceDetails&)
{
    dropRow = -1;
    listBox.repaint();
}

void ArchiveListsPane::itemDropped (const SourceDetails& details)
{
    const int row = rowAt (details);
    // Cleared whether or not a row was hit, so that no row stays marked after the drop.
    dropRow = -1;
    // No position is given, so addSounds() gets its default of -1. A drop outside the rows adds
    // nothing.
    if (row >= 0 && row < (int) lists.size())
        showFailure (edits.addSounds (lists[(size_t) row].id, ArchiveDragDescription::idsOf (details.description)));
    // Reads the counts shown beside the names again.
    refresh();
}

void ArchiveListsPane::paint (juce::Graphics&) {}

void ArchiveListsPane::resized()
{
    auto area = getLocalBounds();
    title.setBounds (area.removeFromTop (24));
    auto buttons = area.removeFromBottom (28);
    area.removeFromBottom (6);
    listBox.setBounds (area);
    // Two gaps of 4 are taken off first. The last button gets the rounding rest: a width of 300
    // gives 97, 97 and 98.
    const int w = (buttons.getWidth() - 8) / 3;
    newButton.setBounds (buttons.removeFromLeft (w).reduced (0, 2));
    buttons.removeFromLeft (4);
    renameButton.setBounds (buttons.removeFromLeft (w).reduced (0, 2));
    buttons.removeFromLeft (4);
    deleteButton.setBounds (buttons.reduced (0, 2));
}
} // namespace v58314_ui
