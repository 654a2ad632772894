#pragma once

#include "archive/ArchiveResultPages.h"
#include "gui/archive/ArchiveAddJob.h"
#include "gui/archive/ArchiveCounter.h"
#include "gui/archive/ArchiveDetailComponent.h"
#include "gui/archive/ArchiveListEdits.h"
#include "gui/archive/ArchiveListTable.h"
#include "gui/archive/ArchiveListsPane.h"
#include "gui/archive/ArchiveResultTable.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
class ArchiveSession;

// The archive window's content: the search field, which searches as the user types, the
// filters and the sort, the results, the chosen sound in full, and the adding and the
// export. Files dropped here are added. When the archive cannot be opened it says why
// and, for a damaged file, offers to move it aside and start a new archive.
class ArchiveComponent : public juce::Component,
                         public juce::DragAndDropContainer,
                         public juce::FileDragAndDropTarget,
                         private juce::ChangeListener,
                         private juce::Timer
{
public:
    explicit ArchiveComponent (ArchiveSession& session);
    ~ArchiveComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    // Searches with the field's text, the filters and the sort.
    void search();
    // Counts the results of the last search when it left that for later, here and now.
    void completeCount();
    // The same behind the window: a moment after the search, on the counting thread, and
    // shown when it comes unless a newer key has started another search by then.
    void requestCount();
    static constexpr int countDelayMs = 40;
    // True while a count is due or running (tests).
    bool isCounting() const;
    // The query the controls make; false with a message when the typed text is wrong.
    bool buildQuery (v58314_archive::ArchiveQuery& query, v58314_archive::SoundArchive::SearchOptions& options,
                     juce::String& error) const;

    // Adds files and folders behind the window, with progress and cancel below the results.
    bool addPaths (const juce::Array<juce::File>& paths);
    // Which sounds an export takes: the selected ones when more than one is selected, else
    // the results in their order (the first 500).
    std::vector<juce::int64> soundsToExport();
    // The records of the selected sounds in row order, as many as a drag takes.
    std::vector<v58314_data::ProgramData> selectedPrograms();

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    juce::TextEditor& getSearchField() { return searchField; }
    ArchiveResultTable& getResults() { return *results; }
    ArchiveDetailComponent& getDetail() { return *detail; }
    v58314_archive::ArchiveResultPages& getPages() { return *pages; }
    juce::ComboBox& getModeFilter() { return modeFilter; }
    juce::ComboBox& getSortOrder() { return sortOrder; }
    juce::ToggleButton& getFavouritesOnly() { return favouritesOnly; }
    juce::Label& getStatus() { return status; }
    juce::TextButton& getMoveAsideButton() { return moveAsideButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    // The lists: their column, the chosen one's sounds, and the window's own undo history of
    // their changes (Ctrl+Z, Ctrl+Shift+Z; the library's history is another).
    ArchiveListsPane& getListsPane() { return *listsPane; }
    ArchiveListTable& getListTable() { return *listTable; }
    juce::UndoManager& getUndoManager() { return undoManager; }
    // The selected results into a list ("Add to List...", Ctrl+Shift+L asks which).
    juce::Result addSelectedToList (juce::int64 listId);
    void showAddToListMenu();
    // Ctrl+F to the search field; Ctrl+Z and Ctrl+Shift+Z the lists' undo and redo.
    bool keyPressed (const juce::KeyPress&) override;

    static constexpr int detailWidth = 300;
    static constexpr int listsWidth = 190;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    void selectionChanged (juce::int64 soundId);
    void refreshKeepingSelection();
    void showAvailability();
    void showCount();
    void countArrived (juce::int64 matches);
    void addFromChooser (bool folder);
    void showExportMenu();
    void moveAside();
    void addingFinished (const ArchiveAddJob::Report& report);

    ArchiveSession& session;
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<v58314_archive::ArchiveResultPages> pages;
    std::unique_ptr<ArchiveCounter> counter;
    std::unique_ptr<ArchiveResultTable> results;
    std::unique_ptr<ArchiveDetailComponent> detail;
    juce::UndoManager undoManager;
    std::unique_ptr<ArchiveListEdits> listEdits;
    std::unique_ptr<ArchiveListsPane> listsPane;
    std::unique_ptr<ArchiveListTable> listTable;
    juce::TextEditor searchField;
    juce::ComboBox modeFilter, waveFilter, multiFilter, tuningFilter, sortOrder;
    juce::ToggleButton favouritesOnly, hiddenOnly, descending;
    juce::Label status, unavailable;
    juce::TextButton addFilesButton, addFolderButton, exportButton, cancelButton, moveAsideButton;
    double progress = 0.0;
    juce::ProgressBar progressBar{ progress };
    juce::String lastReport;
    bool reselecting = false;
    int searchGeneration = 0;
    bool countDue = false;
    bool showingWait = false;
};
} // namespace v58314_ui
