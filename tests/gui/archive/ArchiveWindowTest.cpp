// The sound archive's window: searching while typing, the filters and the sort, auditioning
// a result, dragging results into the program list, the user's data on a sound, adding
// behind the window, a damaged archive, the received libraries and the window itself.
#include "FocusRingCheck.h"
#include "ProgramPageFixture.h"
#include "ProgramSample.h"
#include "SimulatedSynthSession.h"
#include "WhenModalShows.h"
#include "archive/ArchiveQuery.h"
#include "base/CVTXResource.h"
#include "base/DragItem.h"
#include "commands/ArchiveExport.h"
#include "commands/SysExExchange.h"
#include "commands/TransferCommands.h"
#include "data/LibraryData.h"
#include "file/LibraryFile.h"
#include "file/SingleItemFiles.h"
#include "gui/archive/ArchiveComponent.h"
#include "gui/archive/ArchiveDragDescription.h"
#include "gui/archive/ArchiveSession.h"
#include "gui/archive/ArchiveWindowManager.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/files/FileDialogProcessor.h"
#include "gui/menu/ApplicationMenuCommandIds.h"
#include "gui/menu/ApplicationMenuCommands.h"
#include "gui/menu/ApplicationMenuManager.h"
#include "gui/programs/LeftPaneComponent.h"
#include "gui/programs/ProgramPaneComponent.h"
#include "gui/window/MainComponent.h"
#include "midi/SysExCatalogue.h"

#include <sqlite3.h>
#include <utility>

using brsn_test::pumpMessages;
using brsn_test::pumpUntil;
using v58314_archive::SoundArchive;
using v58314_data::ProgramData;
using v58314_ui::ArchiveComponent;
using v58314_ui::ArchiveSession;

namespace
{
// The sounds here differ in voice mode, wave 1 and multi type; wave 2 is SQR throughout.
ProgramData makeProgram (const juce::String& name, int voice, int wave, int multi, int variant)
{
    return brsn_test::makeProgram (name, voice, wave, 0, multi, variant);
}

class ArchiveWindow : public brsn_test::ProgramPageFixture
{
protected:
    void SetUp() override
    {
        ProgramPageFixture::SetUp();
        CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
        ArchiveSession::getInstance()->setFile (archiveFile);
        SoundArchive archive;
        ASSERT_TRUE (archive.open (archiveFile).wasOk());
        const std::vector<ProgramData> programs{
            makeProgram ("Warm Pad", 4, 2, 0, 1),  makeProgram ("Deep Bass", 3, 0, 1, 2),
            makeProgram ("E.Piano 1", 4, 1, 2, 3), makeProgram ("Arp Sparkle", 1, 2, 1, 4),
            makeProgram ("Pad Lush", 2, 0, 0, 5),
        };
        std::vector<SoundArchive::SlotProgram> slots;
        for (size_t i = 0; i < programs.size(); ++i)
            slots.push_back ({ (int) i, programs[i] });
        SoundArchive::AddResult added;
        ASSERT_TRUE (archive.add ({ "library", "/music/Studio Bank.brsnlib", "digest", 0, 0 }, slots, added).wasOk());
        ASSERT_EQ (added.newSounds, 5);
    }

    void TearDown() override
    {
        content.reset();
        brsn_test::resetSingleton<v58314_ui::ArchiveWindowManager>();
        brsn_test::resetSingleton<ArchiveSession>();
        v58314_menu::ApplicationMenuCommands::showArchiveWindow = nullptr;
        v58314_menu::ApplicationMenuCommands::archiveSelectionCount = nullptr;
        v58314_menu::ApplicationMenuCommands::selectedArchivePrograms = nullptr;
        v58314_application::TransferCommands::libraryReceived = nullptr;
        ProgramPageFixture::TearDown();
    }

    ArchiveComponent& window()
    {
        if (content == nullptr)
        {
            content = std::make_unique<ArchiveComponent> (*ArchiveSession::getInstance());
            content->setBounds (0, 0, 1200, 680);
        }
        return *content;
    }

    // Types into the search field as a user does (the change reaches the window later).
    void type (const juce::String& text)
    {
        auto& field = window().getSearchField();
        field.setText (text, true);
        pumpMessages();
    }

    std::vector<juce::String> shownNames()
    {
        std::vector<juce::String> names;
        auto& pages = window().getPages();
        for (int row = 0; row < pages.getCount(); ++row)
            names.push_back (pages.getRow (row)->name);
        return names;
    }

    static SoundArchive& archive() { return ArchiveSession::getInstance()->getArchive(); }

    // The session open, with 250 sounds "Many 000" to "Many 249" from one library.
    void addManySounds()
    {
        ASSERT_TRUE (ArchiveSession::getInstance()->open().wasOk());
        std::vector<SoundArchive::SlotProgram> many;
        for (int i = 0; i < 250; ++i)
            many.push_back ({ i, makeProgram ("Many " + juce::String (i).paddedLeft ('0', 3), 4, 1, 1, 100 + i) });
        SoundArchive::AddResult added;
        ASSERT_TRUE (archive().add ({ "library", "/music/Many.brsnlib", "many", 0, 0 }, many, added).wasOk());
    }

    // The next alert is answered with its first button; `text` gets its message.
    static void answerTheNextAlert (juce::String& text)
    {
        brsn_test::whenModalShows<v58314_ui::AlertDialogComponent> (
            [&text] (v58314_ui::AlertDialogComponent& c, juce::DialogWindow&)
            {
                text = c.getMessageEditor().getText();
                c.getButtonA().triggerClick();
            });
    }

    // Until the window knows its count and no count runs any more.
    bool waitForTheCount()
    {
        return pumpUntil ([this] { return window().getPages().isCountKnown() && !window().isCounting(); });
    }

    juce::File archiveFile = home.getFolder().getChildFile ("archive.sqlite");
    std::unique_ptr<ArchiveComponent> content;
};
} // namespace

TEST_F (ArchiveWindow, SearchingWhileTypingWithFiltersAndSort)
{
    EXPECT_EQ (shownNames().size(), 5u) << "everything at first, by name";
    EXPECT_EQ (window().getStatus().getText(), "5 sounds");

    struct Case
    {
        const char* typed;
        int modeItem; // 1: any voice mode, 2.. ARP, CHORD, UNISON, POLY
        int sortItem; // 1: name, 2: date added, 3: type
        bool favouritesOnly;
        std::vector<juce::String> names;
    };
    const Case cases[] = {
        { "pa", 1, 1, false, { "Pad Lush", "Warm Pad" } },
        { "pad l", 1, 1, false, { "Pad Lush" } },
        { "studio", 1, 1, false, { "Arp Sparkle", "Deep Bass", "E.Piano 1", "Pad Lush", "Warm Pad" } },
        { "", 5, 1, false, { "E.Piano 1", "Warm Pad" } },         // POLY from the control
        { "mode:arp", 1, 1, false, { "Arp Sparkle" } },           // typed
        { "mode:arp", 5, 1, false, { "E.Piano 1", "Warm Pad" } }, // the control holds over the typed filter
        { "", 1, 3, false, { "Arp Sparkle", "Pad Lush", "Deep Bass", "Warm Pad", "E.Piano 1" } },
        { "", 1, 1, true, {} },
        { "nothing", 1, 1, false, {} },
    };
    for (const auto& c : cases)
    {
        window().getModeFilter().setSelectedId (c.modeItem, juce::dontSendNotification);
        window().getSortOrder().setSelectedId (c.sortItem, juce::dontSendNotification);
        window().getFavouritesOnly().setToggleState (c.favouritesOnly, juce::dontSendNotification);
        type (c.typed);
        window().search();
        EXPECT_EQ (shownNames(), c.names) << c.typed << " " << c.modeItem << " " << c.sortItem;
        EXPECT_EQ (window().getResults().getTable().getNumRows(), (int) c.names.size());
    }

    // A query that cannot be read says why and keeps the results on screen.
    window().getModeFilter().setSelectedId (1, juce::dontSendNotification);
    window().getSortOrder().setSelectedId (1, juce::dontSendNotification);
    type ("pa");
    type ("pa rating:9");
    EXPECT_TRUE (window().getStatus().getText().contains ("rating")) << window().getStatus().getText();
    EXPECT_EQ (shownNames(), (std::vector<juce::String>{ "Pad Lush", "Warm Pad" }));

    // Return in the field takes the keys to the first result.
    type ("deep");
    window().getSearchField().onReturnKey();
    EXPECT_EQ (window().getResults().getSelectedId(), shownNames().empty() ? 0 : window().getPages().getRow (0)->id);
    EXPECT_EQ (window().getDetail().getSoundId(), window().getPages().getRow (0)->id);
}

TEST_F (ArchiveWindow, ABroadSearchShowsItsFirstPageAtOnceAndItsCountAMomentLater)
{
    ASSERT_TRUE (ArchiveSession::getInstance()->open().wasOk());
    std::vector<SoundArchive::SlotProgram> many;
    for (int i = 0; i < 150; ++i)
        many.push_back ({ i, makeProgram ("Many " + juce::String (i), 4, 1, 1, 100 + i) });
    SoundArchive::AddResult added;
    ASSERT_TRUE (archive().add ({ "library", "/music/Many.brsnlib", "many", 0, 0 }, many, added).wasOk());

    window().getSearchField().setText ("many", false);
    window().search();
    EXPECT_EQ (window().getResults().getTable().getNumRows(), v58314_archive::ArchiveResultPages::pageSize);
    EXPECT_EQ (window().getStatus().getText(), "100+ sounds");
    ASSERT_TRUE (pumpUntil ([this] { return window().getPages().isCountKnown(); }));
    EXPECT_EQ (window().getResults().getTable().getNumRows(), 150);
    EXPECT_EQ (window().getStatus().getText(), "150 sounds");

    // A count still due when the next key comes is not run for the old search.
    window().getSearchField().setText ("man", false);
    window().search();
    window().getSearchField().setText ("many 1", false);
    window().search();
    ASSERT_TRUE (window().getPages().isCountKnown())
        << "\"many 1\": fewer than a page, not " << window().getPages().getCount() << " "
        << window().getStatus().getText();
    pumpMessages (2 * ArchiveComponent::countDelayMs);
    EXPECT_EQ (window().getPages().getCount(), 61); // 1, 10..19, 100..149
}

namespace
{
// Counts the statements a connection runs (SQLite's own trace).
struct StatementTrace
{
    explicit StatementTrace (sqlite3* database)
        : db (database)
    {
        sqlite3_trace_v2 (
            database, SQLITE_TRACE_STMT,
            [] (unsigned, void* context, void*, void* sql)
            {
                // The full-text index's own statements within ours begin with "--".
                if (!juce::String (static_cast<const char*> (sql)).startsWith ("--"))
                    ++static_cast<StatementTrace*> (context)->statements;
                return 0;
            },
            this);
    }
    ~StatementTrace() { sqlite3_trace_v2 (db, 0, nullptr, nullptr); }
    int take() { return std::exchange (statements, 0); }

    sqlite3* db;
    int statements = 0;
};
} // namespace

TEST_F (ArchiveWindow, AKeyRunsAFewStatementsAndPaintingRunsNone)
{
    ASSERT_NO_FATAL_FAILURE (addManySounds());
    window();
    juce::Image frame (juce::Image::RGB, 1200, 680, true);
    const auto paint = [&]
    {
        juce::Graphics g (frame);
        window().paintEntireComponent (g, false);
    };
    StatementTrace trace (archive().getDatabase().getHandle());

    const auto key = [&] (const char* text)
    {
        window().getSearchField().setText (text, false);
        window().search();
        return trace.take();
    };
    const int oneWord = key ("many");
    const int threeWords = key ("many 1 studio");
    const int filters = key ("many tag:x -fav mode:poly");
    // Each word is classified once (one statement), then one page is read.
    EXPECT_EQ (oneWord, 2);
    EXPECT_EQ (threeWords, 4);
    EXPECT_LE (filters, oneWord) << "a filter costs no statement of its own";
    paint();
    EXPECT_EQ (trace.take(), 0) << "painting reads nothing";

    // The count comes from the counting thread's own connection.
    key ("many");
    ASSERT_FALSE (window().getPages().isCountKnown());
    ASSERT_TRUE (waitForTheCount());
    EXPECT_EQ (window().getPages().getCount(), 250);
    EXPECT_EQ (trace.take(), 0) << "no count on the window's connection";

    // Scrolled to row 220: its page is read as the table scrolls, before it paints.
    auto& table = window().getResults().getTable();
    ASSERT_EQ (window().getPages().getLoadedRow (220), nullptr);
    table.scrollToEnsureRowIsOnscreen (220);
    EXPECT_NE (window().getPages().getLoadedRow (220), nullptr);
    EXPECT_GT (trace.take(), 0);
    paint();
    EXPECT_EQ (trace.take(), 0) << "painting the scrolled rows reads nothing";
    pumpMessages();
    EXPECT_EQ (trace.take(), 0) << "nothing was left for after the frame";
}

TEST_F (ArchiveWindow, AnEditOrAnAddCountsTheResultsOnTheCountingThread)
{
    ASSERT_NO_FATAL_FAILURE (addManySounds());
    type ("many");
    ASSERT_TRUE (waitForTheCount());
    window().getResults().getTable().selectRow (0);
    pumpMessages();

    juce::StringArray counts;
    sqlite3_trace_v2 (
        archive().getDatabase().getHandle(), SQLITE_TRACE_STMT,
        [] (unsigned, void* context, void*, void* sql)
        {
            const juce::String text (static_cast<const char*> (sql));
            if (text.contains ("count(*) FROM sounds"))
                static_cast<juce::StringArray*> (context)->add (text);
            return 0;
        },
        &counts);
    // A rating changes nothing the search asks for: the rows and their count stay.
    window().getDetail().setRating (3);
    EXPECT_FALSE (window().getPages().isCountKnown()) << "left for the counting thread";
    EXPECT_EQ (window().getResults().getTable().getNumRows(), 250) << "the rows counted before stay meanwhile";
    EXPECT_EQ (window().getStatus().getText(), "250 sounds");
    ASSERT_TRUE (waitForTheCount());
    EXPECT_EQ (window().getPages().getCount(), 250);
    EXPECT_EQ (window().getStatus().getText(), "250 sounds");
    EXPECT_EQ (window().getResults().getSelectedId(), window().getPages().getRow (0)->id);

    // The add of another library: the results grow when its count comes.
    std::vector<SoundArchive::SlotProgram> more;
    for (int i = 0; i < 30; ++i)
        more.push_back ({ i, makeProgram ("Many more " + juce::String (i), 3, 1, 1, 100 + i) });
    SoundArchive::AddResult added;
    ASSERT_TRUE (archive().add ({ "library", "/music/More.brsnlib", "more", 0, 0 }, more, added).wasOk());
    ArchiveSession::getInstance()->sendSynchronousChangeMessage();
    ASSERT_TRUE (waitForTheCount());
    EXPECT_EQ (window().getPages().getCount(), 280);
    EXPECT_EQ (window().getStatus().getText(), "280 sounds");
    sqlite3_trace_v2 (archive().getDatabase().getHandle(), 0, nullptr, nullptr);
    EXPECT_TRUE (counts.isEmpty()) << "counted on the window's connection: " << counts.joinIntoString ("\n");

    // One sound reads in the singular.
    type ("many 000");
    EXPECT_EQ (window().getStatus().getText(), "1 sound");
}

TEST_F (ArchiveWindow, AnAddWaitsWhileAnotherProgramWritesAndSkipsNothing)
{
    const auto folder = home.getFolder().getChildFile ("busy");
    folder.createDirectory();
    for (int f = 0; f < 3; ++f)
    {
        auto library = std::make_unique<v58314_data::LibraryData>();
        library->getProgram (0) = makeProgram ("Waited " + juce::String (f), 4, 0, 0, 60 + f);
        ASSERT_EQ (
            v58314_file::LibraryFileWriter (*library).write (folder.getChildFile ("w" + juce::String (f) + ".brsnlib")),
            0);
    }
    window();
    // Another writer holds the archive's write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ (sqlite3_open (archiveFile.getFullPathName().toRawUTF8(), &other), SQLITE_OK);
    ASSERT_EQ (sqlite3_exec (other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    juce::String report;
    answerTheNextAlert (report);
    ASSERT_TRUE (window().addPaths ({ folder }));
    // Waiting, said below the results, with Cancel there; longer than a single try.
    const auto waiting = [this]
    { return window().getStatus().getText().startsWith ("Waiting for another program to let go of the archive"); };
    ASSERT_TRUE (pumpUntil (waiting)) << window().getStatus().getText();
    pumpMessages (3 * (v58314_ui::ArchiveAddJob::busyWaitMs + v58314_ui::ArchiveAddJob::retryPauseMs));
    EXPECT_TRUE (waiting()) << window().getStatus().getText();
    EXPECT_NE (ArchiveSession::getInstance()->getRunningAdd(), nullptr);
    EXPECT_TRUE (window().getCancelButton().isVisible());

    // The other program is done: every file goes in, none skipped.
    sqlite3_exec (other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close (other);
    ASSERT_TRUE (pumpUntil ([] { return ArchiveSession::getInstance()->getRunningAdd() == nullptr; }));
    pumpMessages();
    EXPECT_TRUE (report.isEmpty()) << report;
    EXPECT_TRUE (window().getStatus().getText().contains ("Added 3 files")) << window().getStatus().getText();
    EXPECT_FALSE (window().getStatus().getText().contains ("skipped")) << window().getStatus().getText();
    type ("waited");
    EXPECT_EQ (shownNames().size(), 3u);

    // Cancel while it waits stops it, and still nothing is reported as skipped.
    const auto second = home.getFolder().getChildFile ("second.brsnlib");
    auto library = std::make_unique<v58314_data::LibraryData>();
    library->getProgram (0) = makeProgram ("Never", 4, 0, 0, 90);
    ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (second), 0);
    ASSERT_EQ (sqlite3_open (archiveFile.getFullPathName().toRawUTF8(), &other), SQLITE_OK);
    ASSERT_EQ (sqlite3_exec (other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE (window().addPaths ({ second }));
    ASSERT_TRUE (pumpUntil (waiting));
    window().getCancelButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return ArchiveSession::getInstance()->getRunningAdd() == nullptr; }));
    sqlite3_exec (other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close (other);
    pumpMessages();
    EXPECT_TRUE (report.isEmpty()) << report;
    EXPECT_TRUE (window().getStatus().getText().contains ("Stopped after 0 files")) << window().getStatus().getText();
}

TEST_F (ArchiveWindow, ClickingAResultAuditionsItOnTheSynthesizer)
{
    brsn_test::SimulatedSynthSession synth;
    // Connected, as after the start-up search.
    ASSERT_TRUE (midi::MidiDeviceManager::getInstance()->openPorts());
    type ("deep");
    ASSERT_EQ (shownNames(), (std::vector<juce::String>{ "Deep Bass" }));
    window().getResults().getTable().selectRow (0);
    pumpMessages();

    auto* current = v58314_data::CurrentProgramData::getInstance();
    ASSERT_EQ (current->getKind(), v58314_data::CurrentProgramData::archiveProgram);
    const auto& expected = makeProgram ("Deep Bass", 3, 0, 1, 2);
    EXPECT_EQ (juce::MemoryBlock (current->getProgram().getBytes(), ProgramData::size),
               juce::MemoryBlock (expected.getBytes(), ProgramData::size));
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getSelection(), (std::vector<int>{ 0 }))
        << "the list keeps its selection: it is where the sound goes by keyboard";

    // The live path delivers it to the synthesizer's current program.
    auto& transmitter = v58314_midi::MidiCommunicationManager::getInstance()->getProgramTransmitter();
    ASSERT_TRUE (pumpUntil ([&] { return transmitter.getSentCount() > 0 && !transmitter.isThreadRunning(); }));
    ASSERT_TRUE (synth.synth.waitUntilIdle());
    bool received = false;
    int dumps = 0;
    for (auto& r : synth.synth.getRequests())
        if (r.size() == 1179 && r[6] == 0x40)
        {
            std::vector<juce::uint8> bytes (1024);
            v58314_midi::unpackSevenBit (r.data() + 7, r.size() - 8, 1024, bytes.data());
            received = std::equal (bytes.begin(), bytes.end(), expected.getBytes());
            ++dumps;
        }
    EXPECT_TRUE (received) << "the synthesizer's current program is the sound (" << dumps << " dumps of "
                           << synth.synth.getRequests().size() << " requests)";
}

TEST_F (ArchiveWindow, DraggingResultsIntoTheListCopiesThemAsOneUndoStep)
{
    LeftPaneComponent pane;
    pane.setBounds (0, 0, 600, 428);
    pumpMessages();
    type ("pad");
    auto& results = window().getResults().getTable();
    results.selectRangeOfRows (0, 1);
    auto* model = static_cast<juce::TableListBoxModel*> (results.getModel());
    const auto description = model->getDragSourceDescription (results.getSelectedRows());
    ASSERT_TRUE (ui::DragItem::isOfType (description, ui::ArchiveSoundDragItem::name));
    ASSERT_EQ (v58314_ui::ArchiveDragDescription::programsOf (description).size(), 2u);

    auto& table = pane.getProgramList().getTable();
    const juce::DragAndDropTarget::SourceDetails details (description, &results, { 20, 28 + 10 * 20 + 5 });
    ASSERT_TRUE (table.isInterestedInDragSource (details));
    table.itemDragEnter (details);
    table.itemDropped (details);
    pumpMessages();

    EXPECT_EQ (nameOf (9), "P9");
    EXPECT_EQ (nameOf (10), "Pad Lush");
    EXPECT_EQ (nameOf (11), "Warm Pad");
    EXPECT_EQ (nameOf (12), "P12") << "exactly two programs";
    EXPECT_EQ (juce::MemoryBlock (library().getProgram (11).getBytes(), ProgramData::size),
               juce::MemoryBlock (makeProgram ("Warm Pad", 4, 2, 0, 1).getBytes(), ProgramData::size))
        << "the whole record, not just the name";
    EXPECT_EQ (undo().getUndoDescription(), "DragCopyArchive");
    ASSERT_TRUE (undo().undo());
    pumpMessages();
    EXPECT_EQ (nameOf (10), "P10");
    EXPECT_EQ (nameOf (11), "P11") << "one undo step takes back the whole drop";
}

TEST_F (ArchiveWindow, TheDetailAreaWritesTheUsersDataToTheArchive)
{
    type ("warm");
    window().getResults().getTable().selectRow (0);
    pumpMessages();
    auto& detail = window().getDetail();
    const auto id = detail.getSoundId();
    ASSERT_NE (id, 0);
    EXPECT_EQ (detail.getOccurrenceList().getModel()->getNumRows(), 1);

    detail.getFavouriteButton().triggerClick();
    pumpMessages();
    detail.setRating (4);
    detail.getTagsField().setText ("Warm  lush,pads", false);
    detail.getCommentField().setText ("for the live set", false);
    detail.commitEdits();

    SoundArchive::Sound stored;
    ASSERT_TRUE (archive().getSound (id, stored));
    EXPECT_TRUE (stored.favourite);
    EXPECT_EQ (stored.rating, 4);
    EXPECT_EQ (stored.tags, juce::StringArray ({ "lush", "pads", "warm" }));
    EXPECT_EQ (stored.comment, "for the live set");
    EXPECT_EQ (window().getResults().getSelectedId(), id) << "the selection stays while the results are read again";

    // The new tag and comment are found by a search; a removed tag is gone.
    type ("tag:pads");
    EXPECT_EQ (shownNames(), (std::vector<juce::String>{ "Warm Pad" }));
    window().getResults().getTable().selectRow (0);
    pumpMessages();
    detail.getTagsField().setText ("warm", false);
    detail.commitEdits();
    type ("tag:pads");
    EXPECT_TRUE (shownNames().empty());
    type ("live set");
    EXPECT_EQ (shownNames(), (std::vector<juce::String>{ "Warm Pad" }));

    // Hidden sounds leave the results unless asked for.
    window().getResults().getTable().selectRow (0);
    pumpMessages();
    detail.getHiddenButton().triggerClick();
    type ("");
    EXPECT_EQ (shownNames().size(), 4u);
    type ("hidden");
    EXPECT_EQ (shownNames(), (std::vector<juce::String>{ "Warm Pad" }));
}

TEST_F (ArchiveWindow, AddingRunsBehindTheWindowAndReportsTheSkippedFiles)
{
    const auto folder = home.getFolder().getChildFile ("sounds");
    folder.createDirectory();
    for (int f = 0; f < 3; ++f)
    {
        auto library = std::make_unique<v58314_data::LibraryData>();
        for (int i = 0; i < 4; ++i)
            library->getProgram (i) = makeProgram ("Added " + juce::String (f * 4 + i), 4, 0, 0, 10 + f * 4 + i);
        ASSERT_EQ (v58314_file::LibraryFileWriter (*library).write (
                       folder.getChildFile ("lib" + juce::String (f) + ".brsnlib")),
                   0);
    }
    folder.getChildFile ("broken.brsnlib").replaceWithText ("not a library");

    juce::String report;
    answerTheNextAlert (report);
    ASSERT_TRUE (window().addPaths ({ folder }));
    EXPECT_FALSE (window().addPaths ({ folder })) << "one add at a time";
    EXPECT_TRUE (window().getCancelButton().isVisible());
    ASSERT_TRUE (pumpUntil ([] { return ArchiveSession::getInstance()->getRunningAdd() == nullptr; }));
    ASSERT_TRUE (pumpUntil ([&report] { return report.isNotEmpty(); }));

    EXPECT_TRUE (report.contains ("broken.brsnlib")) << report;
    type ("added");
    EXPECT_EQ (shownNames().size(), 12u);
    EXPECT_TRUE (window().getStatus().getText().contains ("Added 3 files")) << window().getStatus().getText();
    EXPECT_TRUE (window().getStatus().getText().contains ("1 skipped")) << window().getStatus().getText();
    EXPECT_FALSE (window().getCancelButton().isVisible());
}

TEST_F (ArchiveWindow, ExportWritesTheSoundsAsALibraryProgramFilesOrASysExFile)
{
    using v58314_application::ArchiveExport;
    using v58314_application::FileDialogProcessor;
    type ("pad");
    const auto ids = window().soundsToExport();
    ASSERT_EQ (ids.size(), 2u) << "without a selection of several, the results in their order";
    const std::vector<juce::String> names{ "Pad Lush", "Warm Pad" };
    const auto folder = home.getFolder().getChildFile ("export");
    ASSERT_TRUE (folder.createDirectory());

    // Each kind through its chooser (the seam picks the name) and read back.
    using Kind = ArchiveExport::Kind;
    std::vector<v58314_application::FileDialogProcessor::ChooserRequest> asked;
    for (auto kind : { Kind::library, Kind::programFiles, Kind::sysEx })
    {
        v58314_application::FileDialogProcessor::pickFile = [&] (const auto& request)
        {
            asked.push_back (request);
            return kind == Kind::programFiles ? folder.getChildFile ("programs") : folder.getChildFile ("out");
        };
        EXPECT_TRUE (FileDialogProcessor::exportArchiveSounds (kind, archive(), ids)) << (int) kind;
    }
    v58314_application::FileDialogProcessor::pickFile = nullptr;
    ASSERT_EQ (asked.size(), 3u);
    EXPECT_TRUE (asked[0].saveMode && !asked[0].folder);
    EXPECT_TRUE (asked[1].folder) << "program files go into a folder";
    EXPECT_EQ (asked[2].pattern, "*.syx;*.mid");

    auto library = std::make_unique<v58314_data::LibraryData>();
    ASSERT_EQ (v58314_file::LibraryFileReader (*library).read (folder.getChildFile ("out.brsnlib")), 0);
    EXPECT_EQ (library->getProgram (0).getName().trimEnd(), names[0]);
    EXPECT_EQ (library->getProgram (1).getName().trimEnd(), names[1]);
    EXPECT_EQ (library->getProgram (2).getName().trimEnd(), "Init Program") << "the rest of the library is empty";

    juce::Array<juce::File> files;
    folder.getChildFile ("programs").findChildFiles (files, juce::File::findFiles, false);
    files.sort();
    ASSERT_EQ (files.size(), 2);
    EXPECT_EQ (files[0].getFileName(), "001 Pad Lush.brsnprog");
    ProgramData program;
    ASSERT_EQ (v58314_file::ProgramFileReader (program).read (files[1]), 0);
    EXPECT_EQ (juce::MemoryBlock (program.getBytes(), ProgramData::size),
               juce::MemoryBlock (makeProgram ("Warm Pad", 4, 2, 0, 1).getBytes(), ProgramData::size));

    v58314_application::SysExExchange::Import import;
    ASSERT_EQ (v58314_application::SysExExchange::read (folder.getChildFile ("out.syx"), import), 0);
    ASSERT_EQ (import.programs.size(), 2u);
    EXPECT_EQ (import.programs[1].getName().trimEnd(), names[1]);

    // Several selected rows: just those.
    type ("");
    window().getResults().getTable().selectRangeOfRows (1, 3);
    EXPECT_EQ (window().soundsToExport().size(), 3u);
    // A target that cannot be written is reported, not taken for done.
    const auto blocker = home.getFolder().getChildFile ("blocked");
    blocker.replaceWithText ("a file where the folder should be");
    juce::Array<juce::File> written;
    EXPECT_NE (ArchiveExport::programFilesTo (blocker, archive(), ids, written), 0);
    EXPECT_TRUE (written.isEmpty());
}

TEST_F (ArchiveWindow, ADamagedArchiveIsOfferedToBeMovedAside)
{
    brsn_test::resetSingleton<ArchiveSession>();
    const auto damaged = home.getFolder().getChildFile ("damaged.sqlite");
    damaged.replaceWithText (juce::String::repeatedString ("not a database ", 400));
    ArchiveSession::getInstance()->setFile (damaged);

    auto& w = window();
    EXPECT_FALSE (ArchiveSession::getInstance()->isOpen());
    EXPECT_FALSE (w.getResults().isVisible());
    EXPECT_FALSE (w.getSearchField().isEnabled());
    ASSERT_TRUE (w.getMoveAsideButton().isVisible());

    w.getMoveAsideButton().triggerClick();
    pumpMessages();
    ASSERT_TRUE (ArchiveSession::getInstance()->isOpen());
    EXPECT_TRUE (w.getResults().isVisible());
    EXPECT_TRUE (w.getSearchField().isEnabled());
    EXPECT_FALSE (w.getMoveAsideButton().isVisible());
    EXPECT_EQ (w.getPages().getCount(), 0);
    EXPECT_TRUE (w.getStatus().getText().contains ("damaged.sqlite.damaged-")) << w.getStatus().getText();
    juce::Array<juce::File> kept;
    home.getFolder().findChildFiles (kept, juce::File::findFiles, false, "damaged.sqlite.damaged-*");
    EXPECT_EQ (kept.size(), 1);
}

TEST_F (ArchiveWindow, EveryReceivedLibraryGoesIntoTheArchiveOnce)
{
    brsn_test::SimulatedSynthSession synth;
    ArchiveSession::installReceiveHook();
    auto seeded = std::make_unique<v58314_data::LibraryData>();
    for (int i = 0; i < 3; ++i)
        seeded->getProgram (i) = makeProgram ("Synth " + juce::String (i), 3, 1, 0, 40 + i);
    synth.synth.seed (*seeded);

    ASSERT_EQ (v58314_application::TransferCommands::receiveLibrary(), 0);
    ASSERT_TRUE (ArchiveSession::getInstance()->waitForReceivedLibraries (10000));
    SoundArchive::Stats stats;
    ASSERT_TRUE (archive().getStats (stats).wasOk());
    EXPECT_EQ (stats.sources, 2);
    EXPECT_EQ (stats.occurrences, 5 + 500);
    type ("synth");
    EXPECT_EQ (shownNames().size(), 4u) << "the three sounds and the empty slots' one: \"synth\" names the source too";
    type ("synth 0");
    ASSERT_EQ (shownNames(), (std::vector<juce::String>{ "Synth 0" }));
    window().getResults().getTable().selectRow (0);
    pumpMessages();
    const auto occurrences = archive().getOccurrences (window().getDetail().getSoundId());
    ASSERT_EQ (occurrences.size(), 1u);
    EXPECT_EQ (occurrences[0].kind, "received");
    EXPECT_EQ (occurrences[0].slot, 0);

    // The same memory received again adds nothing; a changed one is a new source.
    ASSERT_EQ (v58314_application::TransferCommands::receiveLibrary(), 0);
    ASSERT_TRUE (ArchiveSession::getInstance()->waitForReceivedLibraries (10000));
    ASSERT_TRUE (archive().getStats (stats).wasOk());
    EXPECT_EQ (stats.sources, 2);
    seeded->getProgram (7) = makeProgram ("Synth 7", 1, 1, 1, 77);
    synth.synth.seed (*seeded);
    ASSERT_EQ (v58314_application::TransferCommands::receiveLibrary(), 0);
    ASSERT_TRUE (ArchiveSession::getInstance()->waitForReceivedLibraries (10000));
    ASSERT_TRUE (archive().getStats (stats).wasOk());
    EXPECT_EQ (stats.sources, 3);
}

TEST_F (ArchiveWindow, TheCommandOpensTheWindowWhereItWasLeft)
{
    // As in the program, the desktop exists before the menus (whose command manager needs
    // it when it goes at shutdown).
    juce::Desktop::getInstance();
    v58314_ui::ArchiveWindowManager::installCommandHook();
    auto& commands = v58314_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    ASSERT_TRUE (commands.invokeDirectly (v58314_menu::cmdOptionOpenArchiveWindow, false));
    auto* manager = v58314_ui::ArchiveWindowManager::getInstance();
    ASSERT_TRUE (manager->isWindowOpen());
    auto* w = manager->getWindow();
    EXPECT_EQ (w->getName(), "Sound Archive");
    ASSERT_NE (w->getArchiveComponent(), nullptr);
    EXPECT_EQ (w->getArchiveComponent()->getPages().getCount(), 5);
    w->setBounds (120, 90, 1000, 600);
    pumpMessages();

    w->closeButtonPressed();
    pumpMessages();
    EXPECT_FALSE (manager->isWindowOpen());
    ASSERT_TRUE (commands.invokeDirectly (v58314_menu::cmdOptionOpenArchiveWindow, false));
    w = manager->getWindow();
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getWidth(), 1000);
    EXPECT_EQ (w->getHeight(), 600);
    EXPECT_EQ (w->getX(), 120);
    EXPECT_EQ (w->getY(), 90);
}

TEST_F (ArchiveWindow, TheKeyCopiesTheSelectedSoundsToTheListsSelectedSlotAsOneUndoStep)
{
    juce::Desktop::getInstance();
    v58314_ui::ArchiveWindowManager::installCommandHook();
    MainComponent main; // the program page, which performs the list's tools
    auto& table = main.getProgramPane().getLeftPane().getProgramList().getTable();
    table.selectRow (20);
    pumpMessages();
    auto* manager = v58314_ui::ArchiveWindowManager::getInstance();
    manager->openWindow();
    auto* w = manager->getWindow();
    ASSERT_NE (w, nullptr);
    auto& shown = *w->getArchiveComponent();
    shown.getSearchField().setText ("pad", true);
    pumpMessages();
    auto& results = shown.getResults().getTable();
    ASSERT_EQ (results.getNumRows(), 2);

    // Auditioning a result leaves the list's selection where it was.
    results.selectRow (0);
    pumpMessages();
    EXPECT_EQ (v58314_data::CurrentProgramData::getInstance()->getKind(),
               v58314_data::CurrentProgramData::archiveProgram);
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getSelection(), (std::vector<int>{ 20 }));

    const auto ctrlReturn = juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, 0);
    results.selectRangeOfRows (0, 1);
    results.grabKeyboardFocus();
    pumpMessages();
    ASSERT_TRUE (w->getPeer()->handleKeyPress (ctrlReturn));
    pumpMessages();
    EXPECT_EQ (nameOf (19), "P19");
    EXPECT_EQ (nameOf (20), "Pad Lush");
    EXPECT_EQ (nameOf (21), "Warm Pad");
    EXPECT_EQ (nameOf (22), "P22") << "as many as were selected";
    EXPECT_EQ (juce::MemoryBlock (library().getProgram (21).getBytes(), ProgramData::size),
               juce::MemoryBlock (makeProgram ("Warm Pad", 4, 2, 0, 1).getBytes(), ProgramData::size));
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getSelection(), (std::vector<int>{ 20, 21 }))
        << "the copied slots are selected, as after a drop";
    EXPECT_EQ (results.getNumSelectedRows(), 2) << "the results keep theirs";
    ASSERT_TRUE (undo().undo());
    pumpMessages();
    EXPECT_EQ (nameOf (20), "P20");
    EXPECT_EQ (nameOf (21), "P21") << "one undo step";

    // From the last slot on only what fits goes in; without a selected slot nothing does.
    table.selectRow (499);
    pumpMessages();
    ASSERT_TRUE (w->getPeer()->handleKeyPress (ctrlReturn));
    pumpMessages();
    EXPECT_EQ (nameOf (499), "Pad Lush");
    EXPECT_EQ (nameOf (498), "P498");
    table.deselectAllRows();
    pumpMessages();
    EXPECT_FALSE (v58314_menu::ApplicationMenuCommands::isEnabled (v58314_menu::cmdEditCopyArchiveToLibrary));
    results.deselectAllRows();
    table.selectRow (5);
    pumpMessages();
    EXPECT_FALSE (v58314_menu::ApplicationMenuCommands::isEnabled (v58314_menu::cmdEditCopyArchiveToLibrary))
        << "no sound selected";
    manager->closeWindow();
}

TEST_F (ArchiveWindow, TabRunsThroughEveryControlInReadingOrderShowingTheFocus)
{
    juce::Desktop::getInstance();
    auto* manager = v58314_ui::ArchiveWindowManager::getInstance();
    manager->openWindow();
    auto* w = manager->getWindow();
    ASSERT_NE (w, nullptr);
    auto& shown = *w->getArchiveComponent();
    shown.getResults().getTable().selectRow (0); // the details take keys once a sound is chosen
    pumpMessages();
    const auto stops = brsn_test::tabStops (shown.getSearchField());

    juce::StringArray order;
    for (auto& stop : stops)
    {
        auto* c = stop.getComponent();
        if (c == &shown.getSearchField())
            order.add ("search");
        else if (c == &shown.getSortOrder())
            order.add ("sort");
        else if (c == &shown.getModeFilter())
            order.add ("mode");
        else if (c == &shown.getFavouritesOnly())
            order.add ("favourites");
        else if (c == &shown.getResults().getTable())
            order.add ("results");
        else if (c == &shown.getListsPane().getListBox())
            order.add ("lists");
        else if (c != nullptr && shown.getDetail().isParentOf (c))
            order.add ("detail");
        else if (auto* b = dynamic_cast<juce::Button*> (c))
            order.add (b->getButtonText());
        else
            order.add ("other");
    }
    EXPECT_EQ (
        order.joinIntoString (", "),
        "search, sort, Descending, mode, other, other, other, favourites, Hidden only, lists, New, results, detail, "
        "detail, "
        "detail, detail, detail, detail, Add File..., Add Folder..., Export");

    for (auto& stop : stops)
        if (auto* control = stop.getComponent())
        {
            const auto change = brsn_test::focusRingOf (*control, control == &shown.getSearchField()
                                                                      ? (juce::Component&) shown.getSortOrder()
                                                                      : shown.getSearchField());
            EXPECT_GE (change.pixels, control->getWidth() + control->getHeight()) << typeid (*control).name();
            EXPECT_TRUE (change.towardsTheRing) << typeid (*control).name();
        }
    manager->closeWindow();
}

TEST_F (ArchiveWindow, ListsAreCreatedRenamedAndDeletedAndTheWindowUndoesEach)
{
    auto& pane = window().getListsPane();
    const auto names = [&pane]
    {
        juce::StringArray shown;
        for (const auto& l : pane.getLists())
            shown.add (l.name);
        return shown.joinIntoString (",");
    };
    const auto key = [this] (juce::juce_wchar c, juce::ModifierKeys::Flags mods)
    {
        EXPECT_TRUE (window().keyPressed (juce::KeyPress (c, mods, 0)));
        pumpMessages();
    };
    const auto ctrl = juce::ModifierKeys::commandModifier;
    const auto ctrlShift = (juce::ModifierKeys::Flags) (ctrl | juce::ModifierKeys::shiftModifier);

    ASSERT_TRUE (pane.createList ("Live 2027").wasOk());
    EXPECT_TRUE (pane.createList ("LIVE 2027").failed());
    ASSERT_TRUE (pane.createList ("Pads").wasOk());
    EXPECT_EQ (names(), "Live 2027,Pads");
    EXPECT_TRUE (window().getListTable().isVisible()) << "the new list is the chosen one";
    EXPECT_TRUE (pane.renameChosen ("live 2027").failed());
    ASSERT_TRUE (pane.renameChosen ("Album Pads").wasOk());
    EXPECT_EQ (names(), "Album Pads,Live 2027");
    ASSERT_TRUE (pane.deleteChosen().wasOk());
    EXPECT_EQ (names(), "Live 2027");
    EXPECT_EQ (pane.getChosenList(), 0);
    EXPECT_FALSE (window().getListTable().isVisible());

    key ('z', ctrl);
    EXPECT_EQ (names(), "Album Pads,Live 2027") << "the deleted list came back";
    key ('z', ctrl);
    EXPECT_EQ (names(), "Live 2027,Pads");
    key ('z', ctrl);
    EXPECT_EQ (names(), "Live 2027");
    key ('z', ctrlShift);
    key ('z', ctrlShift);
    EXPECT_EQ (names(), "Album Pads,Live 2027");
    EXPECT_EQ (application::ApplicationUndoManager::getInstance()->canUndo(), false)
        << "the library's history is another";
}

TEST_F (ArchiveWindow, ResultsDragOntoAListItsRowsReorderByDragAndDeleteTakesThemOut)
{
    auto& pane = window().getListsPane();
    auto& list = window().getListTable();
    ASSERT_TRUE (pane.createList ("Gig").wasOk());
    ASSERT_TRUE (pane.createList ("Other").wasOk());
    const auto shown = [&list]
    {
        juce::StringArray s;
        for (const auto& sound : list.getSounds())
            s.add (sound.name);
        return s.joinIntoString (",");
    };
    type ("pad");
    auto& results = window().getResults().getTable();
    results.selectRangeOfRows (0, 1);
    auto* resultsModel = static_cast<juce::TableListBoxModel*> (results.getModel());
    const auto padsDrag = resultsModel->getDragSourceDescription (results.getSelectedRows());

    // Onto the first list's row of the pane ("Gig"): to its end.
    const juce::DragAndDropTarget::SourceDetails ontoGig (
        padsDrag, &results, pane.getLocalPoint (&pane.getListBox(), juce::Point<int> (20, 10)));
    ASSERT_TRUE (pane.isInterestedInDragSource (ontoGig));
    pane.itemDragMove (ontoGig);
    pane.itemDropped (ontoGig);
    pumpMessages();
    EXPECT_EQ (pane.getLists()[0].name, "Gig");
    EXPECT_EQ (pane.getLists()[0].count, 2);
    pane.chooseList (pane.getLists()[0].id);
    pumpMessages();
    EXPECT_EQ (shown(), "Pad Lush,Warm Pad");

    // Onto the list's own table, between its rows.
    type ("bass");
    results.selectRow (0);
    const auto bassDrag = resultsModel->getDragSourceDescription (results.getSelectedRows());
    auto& table = list.getTable();
    const int header = table.getHeaderHeight(), row = table.getRowHeight();
    const juce::DragAndDropTarget::SourceDetails between (bassDrag, &results, { 30, header + row + 3 });
    ASSERT_TRUE (table.isInterestedInDragSource (between));
    table.itemDragEnter (between);
    table.itemDropped (between);
    pumpMessages();
    EXPECT_EQ (shown(), "Pad Lush,Deep Bass,Warm Pad");

    // Its own last row dragged to the top.
    table.selectRow (2);
    auto* listModel = static_cast<juce::TableListBoxModel*> (table.getModel());
    const juce::DragAndDropTarget::SourceDetails toTop (listModel->getDragSourceDescription (table.getSelectedRows()),
                                                        &table, { 30, header + 3 });
    table.itemDragEnter (toTop);
    table.itemDropped (toTop);
    pumpMessages();
    EXPECT_EQ (shown(), "Warm Pad,Pad Lush,Deep Bass");
    EXPECT_EQ (table.getSelectedRow (0), 0) << "the moved row stays selected";

    // Delete takes the selected entry out of the list, not the sound out of the archive.
    table.selectRow (1);
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    pumpMessages();
    EXPECT_EQ (shown(), "Warm Pad,Deep Bass");
    SoundArchive::Sound sound;
    EXPECT_TRUE (archive().getSound (list.getSounds()[0].id, sound));

    auto& undo = window().getUndoManager();
    for (const char* before : { "Warm Pad,Pad Lush,Deep Bass", "Pad Lush,Deep Bass,Warm Pad", "Pad Lush,Warm Pad" })
    {
        ASSERT_TRUE (undo.undo());
        pumpMessages();
        EXPECT_EQ (shown(), before);
    }
}

TEST_F (ArchiveWindow, AListPlacedFromASlotIsOneUndoStepAndOneTooLongChangesNothing)
{
    auto& pane = window().getListsPane();
    ASSERT_TRUE (pane.createList ("Gig").wasOk());
    type ("pad");
    window().getResults().getTable().selectRangeOfRows (0, 1);
    ASSERT_TRUE (window().addSelectedToList (pane.getChosenList()).wasOk());
    auto& list = window().getListTable();
    ASSERT_EQ (list.getSounds().size(), 2u);

    ASSERT_TRUE (list.placeFromSlot (10));
    pumpMessages();
    EXPECT_EQ (nameOf (8), "P8");
    EXPECT_EQ (nameOf (9), "Pad Lush");
    EXPECT_EQ (nameOf (10), "Warm Pad");
    EXPECT_EQ (nameOf (11), "P11");
    EXPECT_EQ (undo().getUndoDescription(), "PlaceArchiveList");
    ASSERT_TRUE (undo().undo());
    pumpMessages();
    EXPECT_EQ (nameOf (9), "P9");
    EXPECT_EQ (nameOf (10), "P10");
    EXPECT_FALSE (undo().canUndo()) << "one step";

    juce::String alert;
    answerTheNextAlert (alert);
    EXPECT_FALSE (list.placeFromSlot (500));
    EXPECT_TRUE (alert.contains ("from slot 500 there is room for 1")) << alert;
    EXPECT_EQ (nameOf (499), "P499");
    EXPECT_FALSE (undo().canUndo());

    // An export from a slot writes its file; one too long writes none.
    const auto target = home.getFolder().getChildFile ("gig.brsnlib");
    ASSERT_TRUE (list.exportFromSlot (v58314_application::ArchiveExport::Kind::library, target, 499));
    v58314_data::LibraryData written;
    ASSERT_EQ (v58314_file::LibraryFileReader (written).read (target), 0);
    EXPECT_EQ (written.getProgram (499).getName().trimEnd(), "Warm Pad");
    answerTheNextAlert (alert);
    const auto late = home.getFolder().getChildFile ("late.syx");
    EXPECT_FALSE (list.exportFromSlot (v58314_application::ArchiveExport::Kind::sysEx, late, 500));
    EXPECT_FALSE (late.exists());
}
