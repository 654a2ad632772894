#pragma once

#include "commands/ArchiveExport.h"
#include "gui/archive/ArchiveListEdits.h"
#include "gui/lists/DraggableTableListBox.h"
#include "gui/look/ProgramListLookAndFeel.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The chosen list's sounds in their order, painted as the results are, and what makes
// the list a bank: placed into the library, sent to the synthesizer or exported from a
// slot. Sounds dragged in from the results go in at the row dropped on; the list's own
// rows dragged move there; Delete takes the selected entries out. Its rows drag out as
// the results' do (into the program list).
class ArchiveListTable : public juce::Component,
                         private juce::TableListBoxModel,
                         private ui::DraggableTableListBoxListener
{
public:
    ArchiveListTable (v58314_archive::SoundArchive& archive, ArchiveListEdits& edits);
    ~ArchiveListTable() override;

    // Shows the list (0: none) and reads its sounds anew.
    void showList (juce::int64 listId);
    void refresh() { showList (listId); }
    juce::int64 getList() const { return listId; }
    const std::vector<v58314_archive::SoundArchive::Sound>& getSounds() const { return sounds; }

    // What the buttons do once the first slot (1..500) and, for an export, the file are
    // known (tests call these). A list too long for the room from the slot says so in an
    // alert and nothing changes.
    bool placeFromSlot (int slot);
    int sendFromSlot (int slot);
    bool exportFromSlot (v58314_application::ArchiveExport::Kind kind, const juce::File& target, int slot);
    // The entries of the selected rows out of the list (one undo step).
    void removeSelected();

    // The one selected sound changed (0: none or several).
    std::function<void (juce::int64 soundId)> onSelectionChanged;

    ui::DraggableTableListBox& getTable() { return table; }
    juce::TextButton& getPlaceButton() { return placeButton; }
    juce::TextButton& getSendButton() { return sendButton; }
    juce::TextButton& getExportButton() { return exportButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int, int) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails&, juce::Component*, int, int) override;
    // Asks for the first slot, then runs `then` with it.
    void askForSlot (const juce::String& titleKey, std::function<void (int)> then);
    void showExportMenu();
    bool bankFrom (int slot, std::map<int, v58314_data::ProgramData>& programs);

    v58314_archive::SoundArchive& archive;
    ArchiveListEdits& edits;
    juce::int64 listId = 0;
    std::vector<v58314_archive::SoundArchive::Sound> sounds;
    ProgramListLookAndFeel lookAndFeel;
    juce::Label title;
    ui::DraggableTableListBox table{ "Archive List", this };
    juce::TextButton placeButton, sendButton, exportButton;
};
} // namespace v58314_ui
