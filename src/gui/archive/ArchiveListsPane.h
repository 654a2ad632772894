#pragma once

#include "gui/archive/ArchiveListEdits.h"
#include "gui/look/FocusRing.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The archive window's column of lists: each list with how many sounds it holds, and New,
// Rename and Delete. Choosing one shows its sounds; sounds dragged from the results onto
// a list go to its end. Delete deletes the chosen list; every change can be undone.
class ArchiveListsPane : public juce::Component, public juce::DragAndDropTarget, private juce::ListBoxModel
{
public:
    explicit ArchiveListsPane (ArchiveListEdits& edits);

    // Reads the lists anew, keeping the chosen one when it is still there.
    void refresh();
    // The chosen list (0: none).
    juce::int64 getChosenList() const { return chosen; }
    void chooseList (juce::int64 id);
    const std::vector<v58314_archive::ArchiveLists::List>& getLists() const { return lists; }

    // The prompts behind the buttons, and what they do once answered (tests call these).
    void askForNewList();
    void askToRename();
    juce::Result createList (const juce::String& name);
    juce::Result renameChosen (const juce::String& name);
    juce::Result deleteChosen();

    // The chosen list changed (0: none).
    std::function<void (juce::int64 listId)> onChosen;

    juce::ListBox& getListBox() { return listBox; }
    juce::TextButton& getNewButton() { return newButton; }
    juce::TextButton& getRenameButton() { return renameButton; }
    juce::TextButton& getDeleteButton() { return deleteButton; }

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;
    int rowAt (const SourceDetails&) const;
    void askForName (const juce::String& titleKey, const juce::String& initial,
                     std::function<void (const juce::String&)> answered);
    void showFailure (const juce::Result& r);

    ArchiveListEdits& edits;
    std::vector<v58314_archive::ArchiveLists::List> lists;
    juce::int64 chosen = 0;
    int dropRow = -1;
    juce::Label title;
    FocusRinged<juce::ListBox> listBox{ "Archive Lists", this };
    juce::TextButton newButton, renameButton, deleteButton;
};
} // namespace v58314_ui
