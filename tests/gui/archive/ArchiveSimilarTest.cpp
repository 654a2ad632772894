// The archive window's "Similar Sounds": the nearest sounds of the one selected with their
// bars, auditioning and showing one by keyboard and mouse, dragging them into the program
// list, following the archive's changes, and where the pane stands.
#include "ProgramPageFixture.h"
#include "ProgramSample.h"
#include "base/CVTXResource.h"
#include "base/DragItem.h"
#include "data/CurrentItems.h"
#include "gui/archive/ArchiveComponent.h"
#include "gui/archive/ArchiveDragDescription.h"
#include "gui/archive/ArchiveSession.h"
#include "gui/archive/ArchiveWindow.h"
#include "gui/archive/ArchiveWindowManager.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/programs/LeftPaneComponent.h"
#include "gui/programs/ProgramListComponent.h"

using brsn_test::pumpMessages;
using brsn_test::pumpUntil;
using v58314_archive::SoundArchive;
using v58314_data::ProgramData;
using v58314_ui::ArchiveComponent;
using v58314_ui::ArchiveSession;

namespace
{
ProgramData sound (const juce::String& name, std::initializer_list<std::pair<int, int>> bytes)
{
    ProgramData p;
    juce::MemoryBlock block (p.getBytes(), ProgramData::size);
    block[600] = 1; // none is the init program
    for (const auto& [offset, value] : bytes)
        block[(size_t) offset] = (char) value;
    p.setBytes (block);
    p.setName (name);
    return p;
}

class ArchiveSimilar : public brsn_test::ProgramPageFixture
{
protected:
    void SetUp() override
    {
        ProgramPageFixture::SetUp();
        CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
        ArchiveSession::getInstance()->setFile (archiveFile);
        SoundArchive archive;
        ASSERT_TRUE (archive.open (archiveFile).wasOk());
        add (archive, "/music/Studio.brsnlib", programs);
        ASSERT_TRUE (archive.setHidden (idOf (archive, "Hidden Twin"), true).wasOk());
    }

    void TearDown() override
    {
        content.reset();
        brsn_test::resetSingleton<v58314_ui::ArchiveWindowManager>();
        brsn_test::resetSingleton<ArchiveSession>();
        ProgramPageFixture::TearDown();
    }

    static void add (SoundArchive& archive, const juce::String& path, const std::vector<ProgramData>& sounds)
    {
        std::vector<SoundArchive::SlotProgram> slots;
        for (size_t i = 0; i < sounds.size(); ++i)
            slots.push_back ({ (int) i, sounds[i] });
        SoundArchive::AddResult added;
        ASSERT_TRUE (archive.add ({ "library", path, path, 0, 0 }, slots, added).wasOk());
    }

    static juce::int64 idOf (SoundArchive& archive, const juce::String& name)
    {
        std::vector<SoundArchive::Sound> all;
        archive.search (v58314_archive::ArchiveQuery(), { SoundArchive::SearchOptions::Sort::name, false, 100, 0 },
                        all);
        v58314_archive::ArchiveQuery hidden;
        hidden.hiddenOnly = true;
        std::vector<SoundArchive::Sound> hiddenOnes;
        archive.search (hidden, {}, hiddenOnes);
        all.insert (all.end(), hiddenOnes.begin(), hiddenOnes.end());
        for (const auto& s : all)
            if (s.name == name)
                return s.id;
        return 0;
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

    v58314_ui::ArchiveSimilarComponent& similar() { return window().getSimilar(); }

    void type (const juce::String& text)
    {
        window().getSearchField().setText (text, true);
        pumpMessages();
    }

    // Selects the one result named so and waits for its similar sounds.
    void choose (const juce::String& name)
    {
        type ("\"" + name + "\"");
        ASSERT_EQ (window().getPages().getCount(), 1);
        window().getResults().getTable().selectRow (0);
        ASSERT_TRUE (waitForSimilar());
        ASSERT_EQ (similar().getSoundId(), idOf (ArchiveSession::getInstance()->getArchive(), name));
    }

    bool waitForSimilar()
    {
        return pumpUntil ([this] { return !similar().isFinding(); });
    }

    std::vector<std::pair<juce::String, int>> shown()
    {
        std::vector<std::pair<juce::String, int>> rows;
        for (const auto& r : similar().getResults())
            rows.push_back ({ r.sound.name, r.distance });
        return rows;
    }

    const std::vector<ProgramData> programs{
        sound ("Base", {}),
        sound ("Other Mode", { { 21, 1 } }),   // the voice mode: 1020
        sound ("Near 5", { { 40, 5 } }),       // an unknown byte: 5
        sound ("Other Wave", { { 22, 0 } }),   // wave 1: 510
        sound ("Near 1", { { 41, 1 } }),       // 1
        sound ("Hidden Twin", { { 601, 2 } }), // the same parameters, but hidden
    };
    juce::File archiveFile = home.getFolder().getChildFile ("archive.sqlite");
    std::unique_ptr<ArchiveComponent> content;
};
} // namespace

TEST_F (ArchiveSimilar, SelectingASoundListsTheNearestWithBarsAsLongAsTheirDistance)
{
    EXPECT_EQ (similar().getMessage(), "Select a sound to see the sounds like it.");
    choose ("Base");
    const std::vector<std::pair<juce::String, int>> expected{
        { "Near 1", 1 }, { "Near 5", 5 }, { "Other Wave", 510 }, { "Other Mode", 1020 }
    };
    EXPECT_EQ (shown(), expected) << "nearest first, the hidden one left out";
    EXPECT_EQ (similar().getMessage(), "");

    // The bars as painted: the accent's pixels along each row's bar, longer as the sound is farther.
    auto& list = similar().getList();
    ASSERT_EQ (list.getModel()->getNumRows(), 4);
    const auto image = list.createComponentSnapshot (list.getLocalBounds());
    const auto width = list.getVisibleRowWidth();
    const juce::Colour accent (v58314_ui::DefaultLookAndFeel::focusRingColour);
    int previous = -1;
    for (int row = 0; row < list.getModel()->getNumRows(); ++row)
    {
        const int y = list.getRowPosition (row, true).getY() + v58314_ui::ArchiveSimilarComponent::rowHeight - 5;
        int painted = 0;
        for (int x = 0; x < width; ++x)
            painted += image.getPixelAt (x, y) == accent ? 1 : 0;
        EXPECT_NEAR (painted, similar().getBarWidth (row, width), 1) << row;
        EXPECT_GT (painted, previous) << "row " << row << " is farther than the one above";
        previous = painted;
    }
    EXPECT_EQ (previous, width - 16) << "the farthest shown fills its track";

    // A new search chooses no sound: nothing to compare with.
    type ("near");
    EXPECT_EQ (similar().getMessage(), "Select a sound to see the sounds like it.");
    EXPECT_EQ (list.getModel()->getNumRows(), 0);
}

TEST_F (ArchiveSimilar, KeysAndClicksAuditionAndShowASimilarSound)
{
    choose ("Base");
    auto& list = similar().getList();
    list.grabKeyboardFocus();
    ASSERT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (similar().getSelectedIds().size(), 1u);
    auto* current = v58314_data::CurrentProgramData::getInstance();
    ASSERT_EQ (current->getKind(), v58314_data::CurrentProgramData::archiveProgram);
    EXPECT_EQ (juce::MemoryBlock (current->getProgram().getBytes(), ProgramData::size),
               juce::MemoryBlock (programs[4].getBytes(), ProgramData::size))
        << "the first row, Near 1, sounds";
    EXPECT_FALSE (list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0)))
        << "Ctrl+Return is the window's (copy the selected results)";

    // Return shows it: not among the results ("Base" only), so in the details on its own,
    // and its own similar sounds follow.
    ASSERT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_TRUE (waitForSimilar());
    auto& archive = ArchiveSession::getInstance()->getArchive();
    EXPECT_EQ (window().getDetail().getSoundId(), idOf (archive, "Near 1"));
    EXPECT_EQ (window().getResults().getTable().getNumSelectedRows(), 0);
    ASSERT_FALSE (shown().empty());
    EXPECT_EQ (shown().front(), (std::pair<juce::String, int>{ "Base", 1 }));

    // A double-click on a sound the results hold selects its row there.
    type ("");
    window().getResults().selectSound (idOf (archive, "Other Mode"));
    ASSERT_TRUE (waitForSimilar());
    const auto rows = shown();
    const auto base = std::find (rows.begin(), rows.end(), std::pair<juce::String, int>{ "Base", 1020 });
    ASSERT_NE (base, rows.end());
    const int row = (int) (base - rows.begin());
    auto* rowComponent = list.getViewport()->getViewedComponent()->getComponentAt (
        20, row * v58314_ui::ArchiveSimilarComponent::rowHeight + 10);
    ASSERT_NE (rowComponent, nullptr);
    const juce::Point<float> at (20.0f, 10.0f);
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), at,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, rowComponent, rowComponent, now, at, now, 2, false);
    rowComponent->mouseDoubleClick (click);
    ASSERT_TRUE (waitForSimilar());
    EXPECT_EQ (window().getResults().getSelectedId(), idOf (archive, "Base"));
    EXPECT_EQ (window().getDetail().getSoundId(), idOf (archive, "Base"));
    EXPECT_EQ (similar().getSoundId(), idOf (archive, "Base"));
}

TEST_F (ArchiveSimilar, DraggingSimilarSoundsIntoTheListCopiesThemAsOneUndoStep)
{
    LeftPaneComponent pane;
    pane.setBounds (0, 0, 600, 428);
    pumpMessages();
    choose ("Base");
    auto& list = similar().getList();
    list.selectRangeOfRows (0, 1); // Near 1, Near 5
    const auto description = list.getModel()->getDragSourceDescription (list.getSelectedRows());
    ASSERT_TRUE (ui::DragItem::isOfType (description, ui::ArchiveSoundDragItem::name));

    auto& table = pane.getProgramList().getTable();
    const juce::DragAndDropTarget::SourceDetails details (description, &list, { 20, 28 + 10 * 20 + 5 });
    ASSERT_TRUE (table.isInterestedInDragSource (details));
    table.itemDragEnter (details);
    table.itemDropped (details);
    pumpMessages();
    EXPECT_EQ (nameOf (10), "Near 1");
    EXPECT_EQ (nameOf (11), "Near 5");
    EXPECT_EQ (nameOf (12), "P12");
    EXPECT_EQ (juce::MemoryBlock (library().getProgram (11).getBytes(), ProgramData::size),
               juce::MemoryBlock (programs[2].getBytes(), ProgramData::size));
    EXPECT_EQ (undo().getUndoDescription(), "DragCopyArchive");
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (nameOf (10), "P10");
    EXPECT_EQ (nameOf (11), "P11");
}

TEST_F (ArchiveSimilar, FollowsTheArchiveKeepingTheSelectedSounds)
{
    choose ("Base");
    auto& list = similar().getList();
    list.selectRow (1); // Near 5
    // Another program adds a sound nearer than Near 5 and hides Near 1.
    {
        SoundArchive other;
        ASSERT_TRUE (other.open (archiveFile).wasOk());
        add (other, "/music/Later.brsnlib", { sound ("Near 3", { { 42, 3 } }) });
        ASSERT_TRUE (other.setHidden (idOf (other, "Near 1"), true).wasOk());
    }
    ArchiveSession::getInstance()->announceChange();
    pumpMessages();
    ASSERT_TRUE (waitForSimilar());
    const std::vector<std::pair<juce::String, int>> expected{
        { "Near 3", 3 }, { "Near 5", 5 }, { "Other Wave", 510 }, { "Other Mode", 1020 }
    };
    EXPECT_EQ (shown(), expected);
    EXPECT_EQ (similar().getSelectedIds(),
               (std::vector<juce::int64>{ idOf (ArchiveSession::getInstance()->getArchive(), "Near 5") }));
}

TEST_F (ArchiveSimilar, StandsBesideTheDetailsInAWideWindowElseBelowThem)
{
    auto& w = window();
    // Wide enough for the lists' column, the results at their full width, the details and this.
    w.setSize (1700, 680);
    const auto detail = w.getDetail().getBounds(), pane = similar().getBounds();
    EXPECT_EQ (pane.getX(), detail.getRight() + 6);
    EXPECT_EQ (pane.getY(), detail.getY());
    EXPECT_EQ (pane.getHeight(), detail.getHeight());
    EXPECT_GE (w.getResults().getWidth(), ArchiveComponent::resultsWidthBesideSimilar) << "no column cut short";
    EXPECT_EQ (pane.getRight(), w.getWidth() - 8);

    for (const auto& size :
         { juce::Point<int> (1200, 680),
           juce::Point<int> (v58314_ui::ArchiveWindow::minimumWidth, v58314_ui::ArchiveWindow::minimumHeight) })
    {
        w.setSize (size.x, size.y);
        const auto narrowDetail = w.getDetail().getBounds(), narrowPane = similar().getBounds();
        EXPECT_EQ (narrowPane.getX(), narrowDetail.getX()) << size.toString();
        EXPECT_EQ (narrowPane.getY(), narrowDetail.getBottom() + 6) << size.toString();
        EXPECT_EQ (narrowPane.getBottom(), w.getResults().getBottom()) << size.toString();
        EXPECT_GE (narrowPane.getHeight(), 24 + 3 * v58314_ui::ArchiveSimilarComponent::rowHeight) << size.toString();
        EXPECT_GE (narrowDetail.getHeight(), ArchiveComponent::detailMinimumHeight) << size.toString();
        EXPECT_FALSE (narrowPane.intersects (w.getResults().getBounds())) << size.toString();
    }
}
