#include "action/ProgramListEdits.h"
#include "LibraryEdits.h"
#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "base/DragItem.h"
#include "data/DataCenter.h"
#include "data/ProgramSorter.h"

#include <gtest/gtest.h>
#include <numeric>

using v58314_action::ProgramListEdits;

namespace
{
// A library whose programs are named "P<n>" and an empty undo history.
class ProgramEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < v58314_data::LibraryData::programCount; ++i)
            library().getProgram (i).setName ("P" + juce::String (i));
        undo().clearUndoHistory();
    }

    void TearDown() override { brsn_test::resetLibraryEdits(); }

    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }
    static v58314_data::LibraryData& library() { return v58314_data::DataCenter::getInstance()->getLibraryData(); }
    static juce::String nameOf (int program) { return library().getProgram (program).getName().trimEnd(); }
    static int favorite (int bank, int slot) { return library().getFavorites().get (bank, slot); }

    brsn_test::TempHome home;
    ProgramListEdits edits{ library() };
};
} // namespace

TEST_F (ProgramEdits, DragInsertMovesProgramsAndTheirFavoritesInOneUndoStep)
{
    library().getFavorites().set (0, 0, 1); // follows program 1 to slot 2
    library().getFavorites().set (0, 1, 3); // program 3 moves up to slot 1
    library().getFavorites().set (1, 7, 4); // program 4 stays
    std::vector<int> order (v58314_data::LibraryData::programCount);
    std::iota (order.begin(), order.end(), 0);
    order[1] = 3;
    order[2] = 1;
    order[3] = 2;

    edits.dragInsert (order);
    const juce::StringArray expected{ "P0", "P3", "P1", "P2", "P4", "P5" };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (nameOf (i), expected[i]) << i;
    EXPECT_EQ (favorite (0, 0), 2);
    EXPECT_EQ (favorite (0, 1), 1);
    EXPECT_EQ (favorite (1, 7), 4);
    EXPECT_TRUE (application::DataEditStatus::getInstance()->isModified());

    EXPECT_EQ (undo().getUndoDescription(), "DragInsert");
    undo().undo();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (nameOf (i), "P" + juce::String (i));
    EXPECT_EQ (favorite (0, 0), 1);
    EXPECT_EQ (favorite (0, 1), 3);
    EXPECT_FALSE (undo().canUndo()) << "the whole move was one step";

    edits.dragInsert ({ 1, 0 });
    EXPECT_FALSE (undo().canUndo()) << "an order of another length is ignored";
}

TEST_F (ProgramEdits, SortingIsOneUndoStepWithTheFavoritesFollowingAndRefusesAnythingButAPermutation)
{
    // Names P0..P499 sorted descending: P99, P98, ..., the order a user sees by name.
    library().getFavorites().set (0, 0, 0);
    library().getFavorites().set (1, 3, 99);
    const auto order = v58314_data::ProgramSorter::order (library(), v58314_data::ProgramSorter::Key::name, true);
    edits.reorder (order, "SortPrograms");
    EXPECT_EQ (nameOf (0), "P99");
    EXPECT_EQ (nameOf (499), "P0");
    EXPECT_EQ (nameOf (favorite (0, 0)), "P0") << "a favorite follows its program";
    EXPECT_EQ (nameOf (favorite (1, 3)), "P99");
    EXPECT_EQ (undo().getUndoDescription(), "SortPrograms");
    undo().undo();
    EXPECT_EQ (nameOf (0), "P0");
    EXPECT_EQ (nameOf (499), "P499");
    EXPECT_EQ (favorite (0, 0), 0);
    EXPECT_EQ (favorite (1, 3), 99);
    EXPECT_FALSE (undo().canUndo()) << "the whole sort was one step";

    auto twice = order;
    twice[1] = twice[0];
    edits.reorder (twice, "SortPrograms");
    std::vector<int> same (500);
    std::iota (same.begin(), same.end(), 0);
    edits.reorder (same, "SortPrograms");
    EXPECT_FALSE (undo().canUndo()) << "a program taken twice, or nothing moved, is no edit";
    EXPECT_EQ (nameOf (1), "P1");
}

TEST_F (ProgramEdits, CopiesReadTheProgramsAsTheyWereBeforeTheDrop)
{
    edits.dragCopy ({ { 1, 0 }, { 2, 1 } });
    EXPECT_EQ (undo().getUndoDescription(), "DragCopy");
    EXPECT_EQ (nameOf (1), "P0");
    EXPECT_EQ (nameOf (2), "P1") << "not the P0 just copied into slot 1";

    v58314_data::PresetLibrary presets;
    presets.add (v58314_data::PresetData());
    v58314_data::PresetData preset;
    for (int i = 0; i < 3; ++i)
        preset.getProgram (i).setName ("Preset" + juce::String (i));
    presets.add (preset);
    edits.dragCopyPreset (
        { { 498, ui::PresetDataDragItem::pack (1, 2) }, { 499, ui::PresetDataDragItem::pack (1, 0) } }, presets);
    EXPECT_EQ (undo().getUndoDescription(), "DragCopyPreset");
    EXPECT_EQ (nameOf (498), "Preset2");
    EXPECT_EQ (nameOf (499), "Preset0");

    undo().undo();
    undo().undo();
    EXPECT_EQ (nameOf (1), "P1");
    EXPECT_EQ (nameOf (499), "P499");
}

TEST_F (ProgramEdits, RenameKeepsOnlyCharactersTheSynthesizerShows)
{
    struct Case
    {
        const char* typed;
        const char* stored; // null: refused, the old name stays
    };
    const Case cases[] = {
        { "Brass#1~", "Brass#1     " },
        { "~~~", nullptr },
        { "", nullptr },
        { "A very long name indeed", "A very long " },
        { "Pad\xc3\xa9", "Pad         " },
    };
    for (auto& c : cases)
    {
        const auto before = library().getProgram (7).getName();
        const bool stored = edits.renameProgram (7, juce::String::fromUTF8 (c.typed));
        EXPECT_EQ (stored, c.stored != nullptr) << c.typed;
        EXPECT_EQ (library().getProgram (7).getName(), c.stored != nullptr ? juce::String (c.stored) : before)
            << c.typed;
    }
    EXPECT_EQ (undo().getUndoDescription(), "PasteProgramName");
}

TEST_F (ProgramEdits, AMicrotuningIsStoredOnlyWhenItChanges)
{
    EXPECT_TRUE (edits.setMicrotuning (5, 134));
    EXPECT_EQ (library().getProgram (5).getScaleSet(), 134);
    EXPECT_EQ (undo().getUndoDescription(), "PasteProgramTuning");
    undo().clearUndoHistory();
    EXPECT_FALSE (edits.setMicrotuning (5, 134));
    EXPECT_FALSE (undo().canUndo());
}
