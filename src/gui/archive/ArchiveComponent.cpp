#include "gui/archive/ArchiveComponent.h"

#include "base/CVTXResource.h"
#include "data/CurrentItems.h"
#include "data/LibraryData.h"
#include "data/ParameterDescriptor.h"
#include "gui/archive/ArchiveSession.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/files/FileDialogProcessor.h"
#include "gui/look/WindowFocusOrder.h"

namespace v58314_ui
{
using v58314_archive::ArchiveQuery;
using v58314_archive::SoundArchive;

namespace
{
const juce::Colour background (0xFF222222), text (0xFFD3D3D3), dim (0xFF888888), error (0xFFE06C5A);

// Item 1 is "any"; the others are the texts the archive stores.
void fill (juce::ComboBox& box, const juce::String& anyKey, const juce::StringArray& values)
{
    box.addItem (::translate (anyKey), 1);
    box.addItemList (values, 2);
    box.setSelectedId (1, juce::dontSendNotification);
}

juce::String chosen (const juce::ComboBox& box) { return box.getSelectedId() > 1 ? box.getText() : juce::String(); }

juce::StringArray tuningNames()
{
    juce::StringArray names;
    for (int v = 0; v < 20; ++v)
        names.add (v58314_data::ProgramParameters::getMicrotuningText (v));
    for (int v = 128; v < 140; ++v)
        names.add (v58314_data::ProgramParameters::getMicrotuningText (v));
    return names;
}

const int sortIds[] = { 1, 2, 3 }; // name, date added, type
} // namespace

ArchiveComponent::ArchiveComponent (ArchiveSession& s)
    : session (s)
{
    setLookAndFeel (&lookAndFeel);
    setWantsKeyboardFocus (false);
    session.open();
    auto& archive = session.getArchive();
    pages = std::make_unique<v58314_archive::ArchiveResultPages> (archive);
    results = std::make_unique<ArchiveResultTable> (archive, *pages);
    detail = std::make_unique<ArchiveDetailComponent> (archive);
    results->onSelectionChanged = [this] (juce::int64 id) { selectionChanged (id); };
    listEdits = std::make_unique<ArchiveListEdits> (archive, undoManager);
    listsPane = std::make_unique<ArchiveListsPane> (*listEdits);
    listTable = std::make_unique<ArchiveListTable> (archive, *listEdits);
    listsPane->onChosen = [this] (juce::int64 id)
    {
        listTable->showList (id);
        listTable->setVisible (id != 0);
        resized();
    };
    listTable->onSelectionChanged = [this] (juce::int64 id) { selectionChanged (id); };
    // An undo or a redo shows the list it touched, as it is now.
    listEdits->onChanged = [this] (juce::int64)
    {
        listsPane->refresh();
        listTable->refresh();
    };
    addAndMakeVisible (*listsPane);
    addChildComponent (*listTable);
    detail->onChanged = [this] { refreshKeepingSelection(); };

    searchField.setTextToShowWhenEmpty (translate ("ArchiveSearchHint"), dim);
    searchField.setTooltip (translate ("ArchiveSearchHelp"));
    searchField.setTitle (translate ("ArchiveSearchTitle"));
    DefaultLookAndFeel::styleInputField (searchField);
    searchField.setFont (juce::Font (16.0f));
    searchField.setIndents (8, 5);
    searchField.onTextChange = [this] { search(); };
    // Tab runs as the window reads: the search row, the filters, the results and the
    // sound's details, then the buttons along the bottom.
    WindowFocusOrder::takeTabIn (*this);
    {
        int order = 0;
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &searchField, &sortOrder, &descending, &modeFilter, &waveFilter, &multiFilter, &tuningFilter,
                 &favouritesOnly, &hiddenOnly, listsPane.get(), results.get(), listTable.get(), detail.get(),
                 &moveAsideButton, &cancelButton, &addFilesButton, &addFolderButton, &exportButton })
            c->setExplicitFocusOrder (++order);
    }
    searchField.onReturnKey = [this]
    {
        if (pages->getCount() > 0)
        {
            results->getTable().selectRow (0);
            results->getTable().grabKeyboardFocus();
        }
    };
    searchField.onEscapeKey = [this] { searchField.clear(), search(); };

    using v58314_data::ProgramParameters;
    auto modes = ProgramParameters::getValueNames (v58314_data::displayVoiceModeNames);
    modes.remove (0); // "----", the mode of no sound, is no filter
    fill (modeFilter, "ArchiveAnyMode", modes);
    fill (waveFilter, "ArchiveAnyWave", ProgramParameters::getValueNames (v58314_data::displayWaveNames));
    fill (multiFilter, "ArchiveAnyMulti", ProgramParameters::getValueNames (v58314_data::displayMultiTypeNames));
    fill (tuningFilter, "ArchiveAnyTuning", tuningNames());
    sortOrder.addItem (translate ("ArchiveSortName"), sortIds[0]);
    sortOrder.addItem (translate ("ArchiveSortDate"), sortIds[1]);
    sortOrder.addItem (translate ("ArchiveSortType"), sortIds[2]);
    sortOrder.setSelectedId (1, juce::dontSendNotification);
    favouritesOnly.setButtonText (translate ("ArchiveFavouritesOnly"));
    hiddenOnly.setButtonText (translate ("ArchiveHiddenOnly"));
    descending.setButtonText (translate ("ArchiveDescending"));
    modeFilter.setTitle (translate ("ArchiveColumnType"));
    sortOrder.setTitle (translate ("ArchiveSortTitle"));
    for (auto* box : { &modeFilter, &waveFilter, &multiFilter, &tuningFilter, &sortOrder })
    {
        box->onChange = [this] { search(); };
        addAndMakeVisible (box);
    }
    for (auto* toggle : { &favouritesOnly, &hiddenOnly, &descending })
    {
        toggle->onClick = [this] { search(); };
        addAndMakeVisible (toggle);
    }

    status.setColour (juce::Label::textColourId, text);
    status.setFont (juce::Font (14.0f));
    unavailable.setColour (juce::Label::textColourId, text);
    unavailable.setFont (juce::Font (15.0f));
    unavailable.setJustificationType (juce::Justification::centred);

    addFilesButton.setButtonText (translate ("ArchiveAddFiles"));
    addFolderButton.setButtonText (translate ("ArchiveAddFolder"));
    exportButton.setButtonText (translate ("ArchiveExport"));
    cancelButton.setButtonText (translate ("CommonCancel"));
    moveAsideButton.setButtonText (translate ("ArchiveMoveAside"));
    addFilesButton.onClick = [this] { addFromChooser (false); };
    addFolderButton.onClick = [this] { addFromChooser (true); };
    exportButton.onClick = [this] { showExportMenu(); };
    cancelButton.onClick = [this] { session.cancelAdding(); };
    moveAsideButton.onClick = [this] { moveAside(); };

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &searchField, results.get(), detail.get(), &status, &addFilesButton, &addFolderButton, &exportButton })
        addAndMakeVisible (c);
    addChildComponent (progressBar);
    addChildComponent (cancelButton);
    addChildComponent (unavailable);
    addChildComponent (moveAsideButton);

    session.addChangeListener (this);
    showAvailability();
    search();
    if (session.getRunningAdd() != nullptr)
        startTimerHz (10);
}

ArchiveComponent::~ArchiveComponent()
{
    counter.reset();
    detail->commitEdits();
    session.removeChangeListener (this);
    setLookAndFeel (nullptr);
}

bool ArchiveComponent::buildQuery (ArchiveQuery& query, SoundArchive::SearchOptions& options,
                                   juce::String& message) const
{
    if (!ArchiveQuery::parse (searchField.getText(), query, message))
        return false;
    // A filter chosen in the controls holds over the same filter typed.
    if (auto v = chosen (modeFilter); v.isNotEmpty())
        query.mode = v;
    if (auto v = chosen (waveFilter); v.isNotEmpty())
        query.wave = v;
    if (auto v = chosen (multiFilter); v.isNotEmpty())
        query.multi = v;
    if (auto v = chosen (tuningFilter); v.isNotEmpty())
        query.tuning = v;
    query.favouritesOnly = query.favouritesOnly || favouritesOnly.getToggleState();
    query.hiddenOnly = query.hiddenOnly || hiddenOnly.getToggleState();
    const int sort = sortOrder.getSelectedId();
    options.sort = sort == sortIds[1]   ? SoundArchive::SearchOptions::Sort::dateAdded
                   : sort == sortIds[2] ? SoundArchive::SearchOptions::Sort::type
                                        : SoundArchive::SearchOptions::Sort::name;
    options.descending = descending.getToggleState();
    return true;
}

void ArchiveComponent::search()
{
    if (!session.isOpen())
        return;
    ArchiveQuery query;
    SoundArchive::SearchOptions options;
    juce::String message;
    if (!buildQuery (query, options, message))
    {
        // The results of the last good query stay.
        status.setColour (juce::Label::textColourId, error);
        status.setText (message, juce::dontSendNotification);
        return;
    }
    // The first page shows at once; a count of a search that fills it comes a moment later,
    // unless the next key has started another search by then. A count still running for
    // the last key is stopped: this key does not wait for it.
    const auto generation = ++searchGeneration;
    countDue = false;
    if (counter != nullptr)
        counter->cancel();
    if (auto r = pages->setQuery (query, options, true); r.failed())
    {
        status.setColour (juce::Label::textColourId, error);
        status.setText (r.getErrorMessage(), juce::dontSendNotification);
    }
    else
        showCount();
    results->resultsChanged();
    detail->showSound (0);
    if (pages->isCountKnown())
        return;
    countDue = true;
    juce::Component::SafePointer<ArchiveComponent> safe (this);
    juce::Timer::callAfterDelay (countDelayMs,
                                 [safe, generation]
                                 {
                                     if (safe != nullptr && safe->searchGeneration == generation)
                                         safe->requestCount();
                                 });
}

void ArchiveComponent::completeCount()
{
    countDue = false;
    if (counter != nullptr)
        counter->cancel();
    if (pages->isCountKnown() || pages->completeCount().failed())
        return;
    results->getTable().updateContent();
    results->loadVisibleRows();
    showCount();
}

void ArchiveComponent::requestCount()
{
    countDue = false;
    if (pages->isCountKnown() || !session.isOpen())
        return;
    if (counter == nullptr)
        counter = std::make_unique<ArchiveCounter> (session.getFile());
    juce::Component::SafePointer<ArchiveComponent> safe (this);
    const auto generation = searchGeneration;
    counter->request (pages->getCondition(),
                      [safe, generation] (juce::int64 matches)
                      {
                          if (safe != nullptr && safe->searchGeneration == generation)
                              safe->countArrived (matches);
                      });
}

void ArchiveComponent::countArrived (juce::int64 matches)
{
    if (pages->isCountKnown())
        return;
    pages->setCount (matches);
    results->getTable().updateContent();
    results->loadVisibleRows();
    showCount();
}

bool ArchiveComponent::isCounting() const { return countDue || (counter != nullptr && counter->isBusy()); }

void ArchiveComponent::showCount()
{
    status.setColour (juce::Label::textColourId, text);
    const auto count = pages->getCount();
    auto line = translateCount ("ArchiveSoundsFound", pages->isCountKnown() ? count : count + 1, "%d",
                                juce::String (count) + (pages->isCountKnown() ? "" : "+"));
    if (lastReport.isNotEmpty())
        line << "  " << lastReport;
    status.setText (line, juce::dontSendNotification);
}

void ArchiveComponent::selectionChanged (juce::int64 id)
{
    if (reselecting)
        return;
    detail->showSound (id);
    if (id == 0)
        return;
    // The chosen sound sounds on the synthesizer as a preset's program does.
    v58314_data::ProgramData program;
    if (session.getArchive().getProgram (id, program))
        v58314_data::CurrentProgramData::getInstance()->setArchiveProgram (id, program);
}

void ArchiveComponent::refreshKeepingSelection()
{
    // A count still due for the old content is not needed; the new one is counted on the
    // counting thread, as a key's is, and the status keeps the last count until it comes.
    countDue = false;
    ++searchGeneration;
    if (counter != nullptr)
        counter->cancel();
    const auto selected = results->getSelectedIds();
    const auto scroll = results->getTable().getVerticalPosition();
    pages->refresh (true);
    results->getTable().updateContent();
    results->getTable().setVerticalPosition (scroll);
    const juce::ScopedValueSetter<bool> quiet (reselecting, true);
    results->getTable().deselectAllRows();
    for (auto id : selected)
        if (const int row = pages->findRow (id); row >= 0)
            results->getTable().selectRow (row, true, false);
    results->getTable().repaint();
    if (pages->isCountKnown())
        showCount();
    else
        requestCount();
    listTable->refresh();
}

void ArchiveComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showAvailability();
    if (session.isOpen())
        refreshKeepingSelection();
    const bool adding = session.getRunningAdd() != nullptr;
    if (adding && !isTimerRunning())
        startTimerHz (10);
    progressBar.setVisible (adding);
    cancelButton.setVisible (adding);
    addFilesButton.setEnabled (!adding && session.isOpen());
    addFolderButton.setEnabled (!adding && session.isOpen());
}

void ArchiveComponent::timerCallback()
{
    auto* job = session.getRunningAdd();
    if (job == nullptr)
    {
        showingWait = false;
        stopTimer();
        progressBar.setVisible (false);
        cancelButton.setVisible (false);
        return;
    }
    progress = job->getTotal() > 0 ? (double) job->getDone() / job->getTotal() : -1.0;
    progressBar.setTextToDisplay (juce::String (job->getDone()) + " / " + juce::String (job->getTotal()));
    // Another program writing to the archive holds the add up: say who, until it goes on.
    juce::String holder;
    const bool nowWaiting = job->isWaitingForArchive (holder);
    if (nowWaiting)
    {
        status.setColour (juce::Label::textColourId, text);
        status.setText (holder.isNotEmpty() ? translate ("ArchiveAddWaiting").replace ("%1", holder)
                                            : translate ("ArchiveAddWaitingUnknown"),
                        juce::dontSendNotification);
    }
    else if (showingWait)
        showCount();
    showingWait = nowWaiting;
}

void ArchiveComponent::showAvailability()
{
    const bool open = session.isOpen();
    unavailable.setVisible (!open);
    moveAsideButton.setVisible (!open && session.canMoveAside());
    if (!open)
        unavailable.setText (translate ("ArchiveUnavailable") + "\n\n" + session.getOpenResult().getErrorMessage(),
                             juce::dontSendNotification);
    results->setVisible (open);
    detail->setVisible (open);
    listsPane->setVisible (open);
    listTable->setVisible (open && listsPane->getChosenList() != 0);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &searchField, &modeFilter, &waveFilter, &multiFilter, &tuningFilter, &sortOrder, &favouritesOnly,
             &hiddenOnly, &descending, &addFilesButton, &addFolderButton, &exportButton })
        c->setEnabled (open);
}

void ArchiveComponent::moveAside()
{
    // The counting connection belongs to the file that goes aside.
    counter.reset();
    juce::File movedTo;
    if (auto r = session.moveAsideAndStartNew (movedTo); r.failed())
    {
        AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
        return;
    }
    lastReport = translate ("ArchiveMovedAside").replace ("%s", movedTo.getFileName());
    showAvailability();
    search();
}

bool ArchiveComponent::addPaths (const juce::Array<juce::File>& paths)
{
    if (paths.isEmpty())
        return false;
    juce::Component::SafePointer<ArchiveComponent> safe (this);
    const bool started = session.startAdding (paths,
                                              [safe] (const ArchiveAddJob::Report& report)
                                              {
                                                  if (safe != nullptr)
                                                      safe->addingFinished (report);
                                              });
    if (started)
    {
        progress = -1.0;
        progressBar.setVisible (true);
        cancelButton.setVisible (true);
        addFilesButton.setEnabled (false);
        addFolderButton.setEnabled (false);
        startTimerHz (10);
        resized();
    }
    return started;
}

void ArchiveComponent::addingFinished (const ArchiveAddJob::Report& report)
{
    lastReport = translate (report.cancelled ? "ArchiveAddCancelled" : "ArchiveAddDone")
                     .replace ("%files", translateCount ("ArchiveCountFiles", report.filesAdded))
                     .replace ("%occurrences", juce::String (report.occurrences))
                     .replace ("%sounds", translateCount ("ArchiveCountNewSounds", report.newSounds));
    if (!report.skipped.empty())
        lastReport << "  " << translate ("ArchiveAddSkippedCount").replace ("%d", juce::String (report.skipped.size()));
    showCount();
    if (report.skipped.empty())
        return;
    // The import report: every file left out, with its reason (the first ones in full).
    juce::StringArray lines;
    const size_t shown = 20;
    for (size_t i = 0; i < report.skipped.size() && i < shown; ++i)
        lines.add (report.skipped[i].file.getFullPathName() + "\n    " + report.skipped[i].reason);
    if (report.skipped.size() > shown)
        lines.add (translate ("ArchiveAddSkippedMore").replace ("%d", juce::String (report.skipped.size() - shown)));
    AlertDialog::showMessage (translate ("ArchiveAddReportTitle"),
                              translate ("ArchiveAddSkippedIntro") + "\n\n" + lines.joinIntoString ("\n"));
}

void ArchiveComponent::addFromChooser (bool folder)
{
    v58314_application::FileDialogProcessor::ChooserRequest request;
    request.title = translate (folder ? "ArchiveAddFolderTitle" : "ArchiveAddFilesTitle");
    request.folder = folder;
    request.pattern = "*.brsnlib;*.brsnprog;*.brsnpreset;*.ibrsnpreset;*.brsn_all;*.syx;*.mid";
    request.folderKey = "LastArchiveAddFolder";
    const auto picked = v58314_application::FileDialogProcessor::pick (request);
    if (picked != juce::File())
        addPaths ({ picked });
}

std::vector<juce::int64> ArchiveComponent::soundsToExport()
{
    if (results->getTable().getNumSelectedRows() > 1)
        return results->getSelectedIds();
    std::vector<juce::int64> ids;
    for (int row = 0; row < pages->getCount() && row < v58314_data::LibraryData::programCount; ++row)
        if (const auto* sound = pages->getRow (row))
            ids.push_back (sound->id);
    return ids;
}

std::vector<v58314_data::ProgramData> ArchiveComponent::selectedPrograms()
{
    auto ids = results->getSelectedIds();
    if (ids.size() > (size_t) ArchiveResultTable::maximumDragRows)
        ids.resize ((size_t) ArchiveResultTable::maximumDragRows);
    return ids.empty() ? std::vector<v58314_data::ProgramData>() : session.getArchive().getPrograms (ids);
}

void ArchiveComponent::showExportMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, translate ("ArchiveExportLibrary"));
    menu.addItem (2, translate ("ArchiveExportProgramFiles"));
    menu.addItem (3, translate ("ArchiveExportSysEx"));
    juce::Component::SafePointer<ArchiveComponent> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&exportButton),
                        [safe] (int item)
                        {
                            if (safe == nullptr || item == 0)
                                return;
                            using Kind = v58314_application::ArchiveExport::Kind;
                            const auto kind = item == 1 ? Kind::library : item == 2 ? Kind::programFiles : Kind::sysEx;
                            v58314_application::FileDialogProcessor::exportArchiveSounds (
                                kind, safe->session.getArchive(), safe->soundsToExport());
                        });
}

bool ArchiveComponent::isInterestedInFileDrag (const juce::StringArray&) { return session.isOpen(); }

void ArchiveComponent::filesDropped (const juce::StringArray& files, int, int)
{
    juce::Array<juce::File> paths;
    for (const auto& f : files)
        paths.add (juce::File (f));
    addPaths (paths);
}

juce::Result ArchiveComponent::addSelectedToList (juce::int64 listId)
{
    auto r = listEdits->addSounds (listId, results->getSelectedIds());
    listsPane->refresh();
    listTable->refresh();
    return r;
}

void ArchiveComponent::showAddToListMenu()
{
    if (results->getSelectedIds().empty())
        return;
    juce::PopupMenu menu;
    const auto& lists = listsPane->getLists();
    for (size_t i = 0; i < lists.size(); ++i)
        menu.addItem ((int) i + 1, lists[i].name);
    if (lists.empty())
        menu.addItem (-1, translate ("ArchiveListNone"), false);
    juce::Component::SafePointer<ArchiveComponent> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (results.get()),
                        [safe] (int item)
                        {
                            if (safe == nullptr || item <= 0 || item > (int) safe->listsPane->getLists().size())
                                return;
                            const auto r = safe->addSelectedToList (safe->listsPane->getLists()[(size_t) item - 1].id);
                            if (r.failed())
                                AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), r.getErrorMessage());
                        });
}

bool ArchiveComponent::keyPressed (const juce::KeyPress& key)
{
    // The lists' changes have an undo history of their own, in this window.
    const auto command = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier;
    if (key == juce::KeyPress ('z', command, 0))
        return undoManager.undo(), true;
    if (key == juce::KeyPress ('z', command | shift, 0) || key == juce::KeyPress ('y', command, 0))
        return undoManager.redo(), true;
    if (key == juce::KeyPress ('l', command | shift, 0))
    {
        showAddToListMenu();
        return true;
    }
    // Ctrl+F (and the slash) from anywhere in the window goes back to the search field.
    if (key == juce::KeyPress ('f', juce::ModifierKeys::commandModifier, 0))
    {
        searchField.grabKeyboardFocus();
        searchField.selectAll();
        return true;
    }
    return false;
}

void ArchiveComponent::paint (juce::Graphics& g) { g.fillAll (background); }

std::unique_ptr<juce::ComponentTraverser> ArchiveComponent::createKeyboardFocusTraverser()
{
    return std::make_unique<WindowFocusOrder>();
}

void ArchiveComponent::resized()
{
    auto area = getLocalBounds().reduced (8);
    auto top = area.removeFromTop (30);
    descending.setBounds (top.removeFromRight (110));
    sortOrder.setBounds (top.removeFromRight (130).reduced (0, 2));
    top.removeFromRight (8);
    searchField.setBounds (top);
    area.removeFromTop (6);

    auto filters = area.removeFromTop (26);
    const int box = 136;
    for (auto* b : { &modeFilter, &waveFilter, &multiFilter })
    {
        b->setBounds (filters.removeFromLeft (box).reduced (0, 1));
        filters.removeFromLeft (6);
    }
    tuningFilter.setBounds (filters.removeFromLeft (box + 14).reduced (0, 1));
    filters.removeFromLeft (10);
    favouritesOnly.setBounds (filters.removeFromLeft (juce::jmin (filters.getWidth() / 2, 150)));
    hiddenOnly.setBounds (filters.removeFromLeft (juce::jmin (filters.getWidth(), 150)));
    area.removeFromTop (6);

    auto bottom = area.removeFromBottom (30);
    area.removeFromBottom (6);
    exportButton.setBounds (bottom.removeFromRight (110).reduced (0, 2));
    bottom.removeFromRight (6);
    addFolderButton.setBounds (bottom.removeFromRight (130).reduced (0, 2));
    bottom.removeFromRight (6);
    addFilesButton.setBounds (bottom.removeFromRight (130).reduced (0, 2));
    bottom.removeFromRight (10);
    if (progressBar.isVisible())
    {
        cancelButton.setBounds (bottom.removeFromRight (90).reduced (0, 2));
        bottom.removeFromRight (6);
        progressBar.setBounds (bottom.removeFromRight (juce::jmin (200, bottom.getWidth() / 3)).reduced (0, 4));
        bottom.removeFromRight (6);
    }
    status.setBounds (bottom);

    detail->setBounds (area.removeFromRight (juce::jmin (detailWidth, area.getWidth() / 2)));
    area.removeFromRight (6);
    listsPane->setBounds (area.removeFromLeft (juce::jmin (listsWidth, area.getWidth() / 4)));
    area.removeFromLeft (6);
    if (listTable->isVisible())
    {
        listTable->setBounds (area.removeFromBottom (area.getHeight() * 9 / 20));
        area.removeFromBottom (6);
    }
    results->setBounds (area);

    auto middle = getLocalBounds().reduced (40).withSizeKeepingCentre (juce::jmin (600, getWidth() - 40), 160);
    unavailable.setBounds (middle.removeFromTop (110));
    moveAsideButton.setBounds (middle.removeFromTop (32).withSizeKeepingCentre (260, 30));
}
} // namespace v58314_ui
