#include "LibraryEdits.h"
#include "TempHome.h"
#include "action/SetTuneEditAction.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"
#include "data/SelectedTuning.h"

#include <gtest/gtest.h>

using namespace v58314_data;

namespace
{
class TuneEdit : public ::testing::Test
{
protected:
    void SetUp() override { v58314_action::registerTuningEditActions(); }
    void TearDown() override { brsn_test::resetTuningEdits(); }
};
} // namespace

TEST_F (TuneEdit, LoadingATemplateIsOneUndoStepIntoTheSelectedSlot)
{
    auto* center = DataCenter::getInstance();
    auto* undo = application::ApplicationUndoManager::getInstance();
    auto* status = application::DataEditStatus::getInstance();
    SelectedTuning::position = 6 + 3; // user scale 4
    const auto before = center->getTuneScale (3).getDigest();

    CurrentTuneScaleData::getInstance()->loadTemplate (8);
    const auto& ionian = TuningTemplates::getScaleTemplate (8);
    EXPECT_EQ (center->getTuneScale (3).getDigest(), ionian.getDigest());
    EXPECT_EQ (center->getTuneScale (3).getNote (61), 62);
    EXPECT_TRUE (status->isModified());
    EXPECT_EQ (undo->getUndoDescription(), "PasteTuneScale");

    ASSERT_TRUE (undo->undo());
    EXPECT_EQ (center->getTuneScale (3).getDigest(), before);
    EXPECT_FALSE (status->isModified()) << "back at the state before the first edit";
    EXPECT_FALSE (undo->canUndo()) << "exactly one step";

    ASSERT_TRUE (undo->redo());
    EXPECT_EQ (center->getTuneScale (3).getDigest(), ionian.getDigest());
    EXPECT_TRUE (status->isModified());
}

TEST_F (TuneEdit, OctaveTemplateAndAnEarlierUnsavedChangeStays)
{
    auto* center = DataCenter::getInstance();
    auto* undo = application::ApplicationUndoManager::getInstance();
    application::DataEditStatus::getInstance()->setModified (true);
    SelectedTuning::position = 1; // user octave 2

    CurrentTuneOctData::getInstance()->loadTemplate (1);
    EXPECT_EQ (center->getTuneOct (1).getCentH (1), 89);
    EXPECT_EQ (undo->getUndoDescription(), "PasteTuneOct");
    undo->undo();
    EXPECT_EQ (center->getTuneOct (1).getCentH (1), 0);
    EXPECT_TRUE (application::DataEditStatus::getInstance()->isModified()) << "it was modified before";

    v58314_action::SetTuneOctEditAction action (1);
    EXPECT_EQ (action.getSizeInUnits(), 100);
    EXPECT_EQ (v58314_action::SetTuneScaleEditAction (0).getSizeInUnits(), 796);
}
