/*
 * Drives the page model of the tuning pane with page moves and note events, and watches what its
 * two listener interfaces report. The selected tuning decides the mode: a scale is shown in pages
 * of twelve notes, while an octave has no pages. Selection, page and held notes are static and
 * outlive a test, so the fixture has to put them back.
 */
#include "data/TuningPanePageModel.h"
#include "data/SelectedTuning.h"

#include "TempHome.h"

#include <gtest/gtest.h>

using v58314_data::SelectedTuning;
using v58314_data::TuningSlot;

namespace
{
// Records the callbacks of both interfaces, so that a test can tell a reported change from a
// refused one.
struct PageLog : TuningPanePageModelObserver, KbdGuidDisplayComponentListener
{
    int pageChanges = 0;
    std::vector<int> notes;
    void tuningPanePageChanged() override { ++pageChanges; }
    void noteChanged (int n) override { notes.push_back (n); }
};

class PageModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.addListener (&log);
        model.addGuideListener (&log);
    }
    // Runs while log still exists. Resetting the singleton alone would pass the static page and
    // held notes on to the next test.
    void TearDown() override
    {
        brsn_test::resetSingleton<TuningPanePageModel>();
        SelectedTuning::position = TuningSlot::firstScalePosition;
        TuningPanePageModel::selectedOctavePage = TuningPanePageModel::initialPage;
        TuningPanePageModel::clearHeldNotes();
        TuningPanePageModel::clearHeldPitchClasses();
    }
    TuningPanePageModel& model = *TuningPanePageModel::getInstance();
    PageLog log;
};
} // namespace

TEST_F (PageModel, AScaleHasElevenPagesAndTheMovesStopAtTheEnds)
{
    SelectedTuning::select (TuningSlot::scale (2));
    // 128 notes in twelves make ten full pages and a last one with notes 120..127.
    EXPECT_EQ (TuningPanePageModel::getPageCount(), 11);
    EXPECT_EQ (TuningPanePageModel::getPage(), 5);

    EXPECT_TRUE (model.setPage (10));
    EXPECT_FALSE (model.setPage (10)) << "no change";
    EXPECT_FALSE (model.setPage (11));
    EXPECT_FALSE (model.movePage (+1));
    // A move past the end is clamped and counts only if the page changes: from 10 by -20 it stops
    // at 0 and returns true. Together with the first setPage (10) that makes the two changes in
    // the log.
    EXPECT_TRUE (model.movePage (-20));
    EXPECT_EQ (TuningPanePageModel::getPage(), 0);
    EXPECT_EQ (log.pageChanges, 2);

    SelectedTuning::select (TuningSlot::octave (0));
    EXPECT_EQ (TuningPanePageModel::getPageCount(), 0);
    EXPECT_FALSE (model.setPage (3));
    EXPECT_FALSE (model.movePage (1));
    EXPECT_EQ (TuningPanePageModel::getPage(), 0);
}

TEST_F (PageModel, HeldNotesMarkTheirPitchClassOnTheShownPageOrForAnOctave)
{
    SelectedTuning::select (TuningSlot::scale (0));
    TuningPanePageModel::selectedOctavePage = 4; // notes 48..59
    model.noteReceived (50, true);
    model.noteReceived (60, true);
    EXPECT_TRUE (TuningPanePageModel::isNoteHeld (50));
    EXPECT_TRUE (TuningPanePageModel::isPitchClassHeld (2));
    EXPECT_TRUE (TuningPanePageModel::isNoteHeld (60));
    EXPECT_FALSE (TuningPanePageModel::isPitchClassHeld (0)) << "note 60 is outside the shown octave";
    EXPECT_EQ (log.notes, (std::vector<int>{ 50, 60 }));

    model.noteReceived (50, false);
    model.noteReceived (60, false);
    EXPECT_FALSE (TuningPanePageModel::isNoteHeld (50));
    EXPECT_FALSE (TuningPanePageModel::isPitchClassHeld (2));
    EXPECT_FALSE (TuningPanePageModel::isNoteHeld (60));

    SelectedTuning::select (TuningSlot::octave (0)); // an octave: every note marks its pitch class
    model.noteReceived (61, true);
    EXPECT_TRUE (TuningPanePageModel::isPitchClassHeld (1));
    model.noteReceived (61, false);
    EXPECT_FALSE (TuningPanePageModel::isPitchClassHeld (1));

    model.noteReceived (128, true);
    model.noteReceived (-1, true);
    // The six are the on and off events of 50, 60 and 61; 128 and -1 add none.
    EXPECT_EQ (log.notes.size(), 6u) << "notes outside 0..127 are ignored";
    EXPECT_FALSE (TuningPanePageModel::isNoteHeld (128));
}
