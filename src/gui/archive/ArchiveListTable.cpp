/*
 * Shows one list's sounds and turns drops and the delete keys into edits through ArchiveListEdits,
 * reading the list anew after each. A row, an index into `sounds` and an entry's position in the
 * list are the same number, which moving, inserting and removing rely on. Placing, sending and
 * exporting first build a map of programs in bankFrom() and go on only when that succeeds; the
 * buttons ask for the first slot before they call them.
 */
#include "gui/archive/ArchiveListTable.h"

#include "base/CVTXResource.h"
#include "base/DragInsertOrder.h"
#include "base/DragItem.h"
#include "commands/ArchiveListBank.h"
#include "commands/TransferCommands.h"
#include "gui/archive/ArchiveDragDescription.h"
#include "gui/archive/ArchivePrompt.h"
#include "gui/archive/ArchiveResultTable.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/files/FileDialogProcessor.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <set>

namespace v58314_ui
{
using v58314_application::ArchiveExport;
using v58314_application::ArchiveListBank;
using v58314_application::FileDialogProcessor;

namespace
{
const juce::Colour text (0xFFD3D3D3);

} // namespace

ArchiveListTable::ArchiveListTable (v58314_archive::SoundArchive& a, ArchiveListEdits& e)
    : archive (a)
    , edits (e)
{
    // Columns and painting are shared with the results table, so a change there shows here too.
    ArchiveResultTable::setUpTable (table);
    table.setLookAndFeel (&lookAndFeel);
    table.setTitle (translate ("ArchiveListTitle"));
    table.setListener (this);
    title.setColour (juce::Label::textColourId, text);
    title.setFont (juce::Font (14.0f, juce::Font::bold));
    placeButton.setButtonText (translate ("ArchiveListPlace"));
    sendButton.setButtonText (translate ("ArchiveListSend"));
    exportButton.setButtonText (translate ("ArchiveListExport"));
    // The result is dropped because bankFrom() has already shown an alert when the list doesn't
    // fit.
    placeButton.onClick = [this] { askForSlot ("ArchiveListPlaceTitle", [this] (int slot) { placeFromSlot (slot); }); };
    sendButton.onClick = [this] { askForSlot ("ArchiveListSendTitle", [this] (int slot) { sendFromSlot (slot); }); };
    exportButton.onClick = [this] { showExportMenu(); };
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{ &title, &table, &placeButton, &sendButton, &exportButton })
        addAndMakeVisible (c);
}

// Taken off while both members are alive, so the table is never left pointing at a look and feel
// that is gone.
ArchiveListTable::~ArchiveListTable() { table.setLookAndFeel (nullptr); }

void ArchiveListTable::showList (juce::int64 id)
{
    // A reload of the same list keeps its selected rows; for another list the row numbers would
    // mean other sounds, so they are cleared below.
    const bool same = id == listId;
    listId = id;
    sounds.clear();
    v58314_archive::ArchiveLists::List list;
    // With id 0, or a list that can't be read, `sounds` stays empty: no rows, and the three
    // buttons are disabled.
    if (id != 0 && edits.getLists().getList (id, list))
        edits.getLists().getSounds (id, sounds);
    title.setText (id != 0 ? list.name + "  (" + translateCount ("ArchiveListCount", list.count) + ")" : juce::String(),
                   juce::dontSendNotification);
    // Must follow the filling of `sounds`, since the table asks getNumRows() for its new length
    // here.
    table.updateContent();
    if (!same)
        table.deselectAllRows();
    table.repaint();
    for (auto* b : { &placeButton, &sendButton, &exportButton })
        b->setEnabled (!sounds.empty());
}

int ArchiveListTable::getNumRows() { return (int) sounds.size(); }

void ArchiveListTable::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    ArchiveResultTable::paintSoundRowBackground (g, selected);
    // Comes after the background, which would otherwise cover the drop mark.
    table.paintDropFeedback (g, row, width, height, true, juce::Colour (DefaultLookAndFeel::focusRingColour),
                             juce::Colour (0xFF555555));
}

void ArchiveListTable::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row >= 0 && row < (int) sounds.size())
        ArchiveResultTable::paintSoundCell (g, sounds[(size_t) row], column, width, height, selected);
}

void ArchiveListTable::selectedRowsChanged (int)
{
    if (!onSelectionChanged)
        return;
    // Several selected rows give -1 as none does, and the range check below turns -1 into the id
    // 0.
    const int row = table.getNumSelectedRows() == 1 ? table.getSelectedRow (0) : -1;
    onSelectionChanged (row >= 0 && row < (int) sounds.size() ? sounds[(size_t) row].id : 0);
}

juce::var ArchiveListTable::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    std::vector<juce::int64> ids;
    // The limit counts ids taken, not rows looked at. When more rows are selected, the topmost
    // ones are dragged.
    for (int i = 0; i < rows.size() && (int) ids.size() < ArchiveResultTable::maximumDragRows; ++i)
        if (rows[i] >= 0 && rows[i] < (int) sounds.size())
            ids.push_back (sounds[(size_t) rows[i]].id);
    // A void description tells the list box that there is nothing to drag.
    if (ids.empty())
        return {};
    return ArchiveDragDescription::make (ids, archive.getPrograms (ids));
}

bool ArchiveListTable::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details,
                                                 juce::Component*, int, int)
{
    // The table's own rows carry the same type, so moves and insertions both pass here;
    // itemDropped() tells them apart by the source.
    return listId != 0 && ui::DragItem::isOfType (details.description, ui::ArchiveSoundDragItem::name);
}

void ArchiveListTable::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, juce::Component* source, int,
                                    int)
{
    if (listId == 0)
        return;
    const int count = (int) sounds.size();
    // A negative insert row means the end, and the rest is held within 0..count: with 5 sounds, -1
    // and 9 both give 5.
    const int insertRow = juce::jlimit (0, count, table.getInsertRow() < 0 ? count : table.getInsertRow());
    if (source == &table)
    {
        // The list's own rows: they move to the insert row, and stay selected there.
        std::vector<int> moved;
        // Taken from the selection, not from the description: a move needs positions, and the
        // description stops at maximumDragRows while the selection is complete.
        const auto selected = table.getSelectedRows();
        for (int i = 0; i < selected.size(); ++i)
            moved.push_back (selected[i]);
        if (moved.empty())
            return;
        // One plan gives both the order to store and the rows the moved entries land on, so the
        // two agree. It is made from the row count before the reload.
        ui::DragInsertOrder plan (count);
        plan.plan (insertRow, moved);
        if (auto r = edits.reorder (listId, plan.getOrder()); r.failed())
            AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
        // Reloading keeps the old row numbers selected, and after the move they belong to other
        // entries. So the order is: reload, clear, then select the landing rows.
        refresh();
        table.deselectAllRows();
        // The last argument, false, keeps the rows selected so far, so the selection builds up row
        // by row.
        for (int row : plan.getLandingRows())
            table.selectRow (row, true, false);
        return;
    }
    // The ids are enough to add sounds; the records in the description serve targets that don't
    // read the archive.
    const auto ids = ArchiveDragDescription::idsOf (details.description);
    if (auto r = edits.addSounds (listId, ids, insertRow); r.failed())
        AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
    refresh();
    // The new entries start at the insert row: 3 sounds dropped at row 4 select rows 4 to 6.
    table.selectRangeOfRows (insertRow, insertRow + (int) ids.size() - 1, true);
}

void ArchiveListTable::removeSelected()
{
    // All positions go to removeEntries() in one call, counted in the list as it is now. Taken out
    // one at a time, removing 2 and then 5 would hit the old entry 6, and each would be an undo
    // step of its own.
    std::vector<int> positions;
    const auto selected = table.getSelectedRows();
    for (int i = 0; i < selected.size(); ++i)
        positions.push_back (selected[i]);
    if (listId == 0 || positions.empty())
        return;
    if (auto r = edits.removeEntries (listId, positions); r.failed())
        AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
    // The reload keeps row numbers selected, and those now stand for the entries that moved up, so
    // the selection is cleared afterwards.
    refresh();
    table.deselectAllRows();
}

bool ArchiveListTable::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::deleteKey) || key.isKeyCode (juce::KeyPress::backspaceKey))
    {
        // Both keys count as handled even with nothing selected, so they go no further up the
        // components.
        removeSelected();
        return true;
    }
    return false;
}

bool ArchiveListTable::bankFrom (int slot, std::map<int, v58314_data::ProgramData>& programs)
{
    // Users count slots from 1, programsFor() from 0: slot 1 becomes 0 and slot 500 becomes 499.
    // Callers may use `programs` only after true; on false the alert has been shown.
    if (auto r = ArchiveListBank::programsFor (archive, listId, slot - 1, programs); r.failed())
    {
        AlertDialog::showMessage (translate ("ArchiveListNoRoomTitle"), r.getErrorMessage());
        return false;
    }
    return true;
}

bool ArchiveListTable::placeFromSlot (int slot)
{
    ArchiveListBank::Programs programs;
    if (!bankFrom (slot, programs))
        return false;
    // Reached only with the whole bank built, so a list that doesn't fit leaves the library
    // untouched.
    ArchiveListBank::placeIntoLibrary (programs);
    return true;
}

int ArchiveListTable::sendFromSlot (int slot)
{
    ArchiveListBank::Programs programs;
    // Nothing has been sent at this point; the caller gets the transfer's own code for a declined
    // one.
    if (!bankFrom (slot, programs))
        return v58314_application::TransferCommands::declined;
    return v58314_application::TransferCommands::writeProgramsToSlots (programs);
}

// What `target` has to be depends on the kind: a folder for program files, a single file for the
// other two.
bool ArchiveListTable::exportFromSlot (ArchiveExport::Kind kind, const juce::File& target, int slot)
{
    ArchiveListBank::Programs programs;
    if (!bankFrom (slot, programs))
        return false;
    juce::Array<juce::File> written;
    // 0 means written; another code goes to showWriteError() and the export counts as failed.
    if (const int w = ArchiveListBank::exportTo (kind, target, programs, written); w != 0)
    {
        FileDialogProcessor::showWriteError (w);
        return false;
    }
    return true;
}

void ArchiveListTable::askForSlot (const juce::String& titleKey, std::function<void (int)> then)
{
    // `::translate` is qualified because titleKey is a juce::String: a plain call would also find
    // juce::translate() through its argument's namespace.
    ArchivePrompt::ask (*this, ::translate (titleKey), translate ("ArchiveListSlotPrompt"), "1", 3, "0123456789",
                        [then] (const juce::String& text) { then (text.getIntValue()); });
}

void ArchiveListTable::showExportMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, translate ("ArchiveExportLibrary"));
    menu.addItem (2, translate ("ArchiveExportProgramFiles"));
    menu.addItem (3, translate ("ArchiveExportSysEx"));
    // The menu answers after this method has returned, and the table may have been deleted by
    // then; the pointer turns null in that case.
    juce::Component::SafePointer<ArchiveListTable> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&exportButton),
                        [safe] (int item)
                        {
                            // Item 0 is a menu closed without a choice.
                            if (safe == nullptr || item == 0)
                                return;
                            // The numbers are those given to addItem() above; 3 falls through to
                            // SysEx, so a new item needs a case of its own here.
                            const auto kind = item == 1   ? ArchiveExport::Kind::library
                                              : item == 2 ? ArchiveExport::Kind::programFiles
                                                          : ArchiveExport::Kind::sysEx;
                            safe->askForSlot ("ArchiveListExportTitle",
                                              [safe, kind] (int slot)
                                              {
                                                  // The slot prompt is a second wait, so the pointer
                                                  // is checked anew.
                                                  if (safe == nullptr)
                                                      return;
                                                  FileDialogProcessor::ChooserRequest request;
                                                  // Program files go into a folder and the other kinds
                                                  // into one file, so exactly one of these two flags
                                                  // is set.
                                                  request.saveMode = kind != ArchiveExport::Kind::programFiles;
                                                  request.folder = kind == ArchiveExport::Kind::programFiles;
                                                  request.title = translate (kind == ArchiveExport::Kind::library
                                                                                 ? "ArchiveExportLibraryTitle"
                                                                             : kind == ArchiveExport::Kind::programFiles
                                                                                 ? "ArchiveExportProgramFilesTitle"
                                                                                 : "ArchiveExportSysExTitle");
                                                  request.extension = kind == ArchiveExport::Kind::library ? ".brsnlib"
                                                                      : kind == ArchiveExport::Kind::sysEx ? ".syx"
                                                                                                           : "";
                                                  if (kind == ArchiveExport::Kind::sysEx)
                                                      request.pattern = "*.syx;*.mid";
                                                  auto picked = FileDialogProcessor::pick (request);
                                                  // An empty File means nothing was picked, and
                                                  // nothing is written.
                                                  if (picked == juce::File())
                                                      return;
                                                  // A library gets its own extension. For SysEx a
                                                  // picked .mid is kept, in upper or lower case, so
                                                  // "Bank.MID" stays as it is, while other names go
                                                  // through withExtension() with .syx. A folder is
                                                  // left alone.
                                                  if (kind == ArchiveExport::Kind::library)
                                                      picked = FileDialogProcessor::withExtension (picked, ".brsnlib");
                                                  else if (kind == ArchiveExport::Kind::sysEx &&
                                                           !picked.getFileExtension().equalsIgnoreCase (".mid"))
                                                      picked = FileDialogProcessor::withExtension (picked, ".syx");
                                                  safe->exportFromSlot (kind, picked, slot);
                                              });
                        });
}

void ArchiveListTable::paint (juce::Graphics&) {}

void ArchiveListTable::resized()
{
    auto area = getLocalBounds();
    // The buttons are cut from the right, so the title takes what remains: they and their gaps use
    // 110 + 190 + 210 + 3 * 6 = 528 pixels, leaving 272 of a width of 800. The table starts 32
    // pixels down.
    auto top = area.removeFromTop (28);
    exportButton.setBounds (top.removeFromRight (110).reduced (0, 2));
    top.removeFromRight (6);
    sendButton.setBounds (top.removeFromRight (190).reduced (0, 2));
    top.removeFromRight (6);
    placeButton.setBounds (top.removeFromRight (210).reduced (0, 2));
    top.removeFromRight (6);
    title.setBounds (top);
    area.removeFromTop (4);
    table.setBounds (area);
}
} // namespace v58314_ui
