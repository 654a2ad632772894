#include "action/EditActions.h"
#include "LibraryEdits.h"
#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>

using namespace v58314_action;
using namespace v58314_data;

namespace
{
// Everything an action may touch, as one comparable text.
juce::String snapshot()
{
    auto* c = DataCenter::getInstance();
    auto& library = c->getLibraryData();
    juce::String s;
    for (int i = 0; i < 500; ++i)
        s << library.getProgram (i).getDigest() << library.getProgram (i).getInformation().programmer;
    for (int i = 0; i < 6; ++i)
        s << library.getTuneScale (i).getDigest() << library.getTuneOct (i).getDigest()
          << library.getTuneScale (i).getInformation().programmer;
    for (int b = 0; b < 2; ++b)
        for (int e = 0; e < 8; ++e)
            s << library.getFavorites().get (b, e) << ",";
    auto& user = c->getUserData();
    for (int i = 0; i < 16; ++i)
        s << user.getOsc (i).getState() << user.getOsc (i).getSlotIndex() << (int) user.getOsc (i).getBlock().getSize()
          << user.getModFX (i).getState();
    for (int i = 0; i < 8; ++i)
        s << user.getDelFX (i).getState() << user.getRevFX (i).getState() << user.getRevFX (i).getSlotIndex();
    return s;
}

class Actions : public ::testing::Test
{
protected:
    void TearDown() override { brsn_test::resetLibraryEdits(); }
};
} // namespace

TEST_F (Actions, EveryActionUndoesAndRedoesWithTheModifiedFlag)
{
    ProgramData lead;
    lead.setName ("Lead");
    lead.setInformation ({ "me", "bright" });
    TuneScaleData scale;
    scale.setEntry (0, 7, 7, 7);
    TuneOctData octave;
    octave.setEntry (3, 9, 9, 9);
    LibraryData otherLibrary;
    otherLibrary.getProgram (250).setName ("Other");
    UserData otherUser;
    juce::MemoryBlock unit (1200, true);
    unit[0] = 4;
    otherUser.getOsc (2) = UserOscData (unit);
    auto* center = DataCenter::getInstance();
    center->getUserData().getDelFX (1) = UserDelFXData (unit);
    center->getUserData().getRevFX (7) = UserRevFXData (unit);

    struct Case
    {
        const char* name;
        std::function<juce::UndoableAction*()> make;
        int units;
    };
    const Case cases[] = {
        { "set program", [&] { return new SetProgramDataAction (5, lead); }, 2100 },
        { "initialize program", [&] { return new InitializeProgramDataAction (5); }, 1052 },
        { "rename", [&] { return new SetProgramNameAction (5, "A much longer name", center->getProgram (5)); }, 1072 },
        { "program tuning", [&] { return new SetProgramTuningAction (5, 130, center->getProgram (5)); }, 1054 },
        { "tune scale", [&] { return new SetTuneScaleDataAction (2, scale); }, 820 },
        { "tune octave", [&] { return new SetTuneOctDataAction (4, octave); }, 124 },
        { "favorite", [&] { return new SetFavoriteParameterAction (1, 3, 499); }, 20 },
        { "library", [&] { return new SetLibraryDataAction (otherLibrary); }, 1056808 },
        { "user data", [&] { return new SetUserDataAction (otherUser); }, 5840 },
        { "user oscillator", [&] { return new SetUserOscDataAction (15, UserOscData (unit)); }, 116 },
        { "clear delay", [&] { return new ClearUserDelFXDataAction (1); }, 116 },
        { "clear reverb", [&] { return new ClearUserRevFXDataAction (7); }, 116 },
    };
    auto* undo = application::ApplicationUndoManager::getInstance();
    auto* status = application::DataEditStatus::getInstance();
    center->getProgram (5).setName ("Before");
    center->getProgram (5).setInformation ({ "kept", "texts" });
    for (auto& c : cases)
    {
        for (bool modifiedBefore : { false, true })
        {
            status->setModified (modifiedBefore);
            const auto before = snapshot();
            auto* action = c.make();
            EXPECT_EQ (action->getSizeInUnits(), c.units) << c.name;
            undo->beginNewTransaction (c.name);
            ASSERT_TRUE (undo->perform (action)) << c.name;
            const auto after = snapshot();
            EXPECT_TRUE (after != before) << c.name << " changes something";
            EXPECT_TRUE (status->isModified()) << c.name;

            ASSERT_TRUE (undo->undo());
            EXPECT_TRUE (snapshot() == before) << c.name << " undo restores everything";
            EXPECT_EQ (status->isModified(), modifiedBefore) << c.name;

            ASSERT_TRUE (undo->redo());
            EXPECT_TRUE (snapshot() == after) << c.name << " redo";
            EXPECT_TRUE (status->isModified());
            undo->undo();
        }
    }
    EXPECT_EQ (center->getProgram (5).getInformation().programmer, "kept");
}

// The flag means "differs from the last saved or opened state", wherever the history goes.
TEST_F (Actions, TheModifiedFlagFollowsTheSavedStateThroughUndoAndRedo)
{
    auto* undo = application::ApplicationUndoManager::getInstance();
    auto* status = application::DataEditStatus::getInstance();
    auto* center = DataCenter::getInstance();
    LibraryData received;
    received.getProgram (0).setName ("Received");
    auto perform = [&] (juce::UndoableAction* action)
    {
        undo->beginNewTransaction();
        ASSERT_TRUE (undo->perform (action));
    };
    auto save = [&] { status->setModified (false); };

    save(); // opened
    perform (new SetLibraryDataAction (received));
    EXPECT_TRUE (status->isModified()) << "received";
    save();
    EXPECT_FALSE (status->isModified()) << "saved";
    undo->undo();
    EXPECT_TRUE (status->isModified()) << "undone past the save: the file holds the received programs";
    undo->redo();
    EXPECT_FALSE (status->isModified()) << "redone back to the saved state";

    undo->undo();
    save(); // the undone state is now the saved one
    EXPECT_FALSE (status->isModified());
    undo->redo();
    EXPECT_TRUE (status->isModified()) << "redone past the new save";
    undo->undo();
    EXPECT_FALSE (status->isModified());

    // A transaction of several actions returns to the state before its first one.
    ProgramData lead;
    lead.setName ("Lead");
    undo->beginNewTransaction();
    undo->perform (new SetProgramDataAction (1, lead));
    undo->perform (new SetProgramNameAction (1, "Lead 2", center->getProgram (1)));
    EXPECT_TRUE (status->isModified());
    undo->undo();
    EXPECT_FALSE (status->isModified()) << "both actions undone";

    // A new edit after an undo drops the redo; its own undo comes back to the saved state.
    perform (new InitializeProgramDataAction (3));
    EXPECT_TRUE (status->isModified());
    EXPECT_FALSE (undo->canRedo());
    undo->undo();
    EXPECT_FALSE (status->isModified());

    // A change the history cannot take back leaves no clean state to return to.
    perform (new InitializeProgramDataAction (4));
    status->setModified (true);
    undo->undo();
    EXPECT_TRUE (status->isModified());
    undo->redo();
    EXPECT_TRUE (status->isModified());
}

TEST_F (Actions, DetailsOfTheTable)
{
    auto* center = DataCenter::getInstance();
    auto* undo = application::ApplicationUndoManager::getInstance();

    // Names are cut to 12 bytes; the texts stay with name and initialize actions.
    center->getProgram (0).setInformation ({ "p", "c" });
    undo->perform (new SetProgramNameAction (0, "Twenty Characters!!!", center->getProgram (0)));
    EXPECT_EQ (center->getProgram (0).getName(), "Twenty Chara");
    undo->perform (new InitializeProgramDataAction (0));
    EXPECT_EQ (center->getProgram (0).getName(), "Init Program");
    EXPECT_EQ (center->getProgram (0).getInformation().programmer, "p");

    // A tuning assignment keeps the slot's texts.
    center->getTuneScale (1).setInformation ({ "tuner", "" });
    TuneScaleData scale;
    scale.setInformation ({ "other", "" });
    undo->perform (new SetTuneScaleDataAction (1, scale));
    EXPECT_EQ (center->getTuneScale (1).getInformation().programmer, "tuner");

    // Bad user slots are refused and leave no history; bad program slots hit the fallback.
    undo->clearUndoHistory();
    EXPECT_FALSE (undo->perform (new SetUserDelFXDataAction (8, UserDelFXData())));
    EXPECT_FALSE (undo->perform (new ClearUserOscDataAction (-1)));
    EXPECT_FALSE (undo->canUndo());
    testing::internal::CaptureStdout();
    EXPECT_TRUE (undo->perform (new SetProgramDataAction (500, ProgramData())));
    EXPECT_EQ (testing::internal::GetCapturedStdout().substr (0, 26), "Program Number Error: 500\n");

    // Five clears in one transaction are one undo step.
    undo->clearUndoHistory();
    for (int i = 0; i < 5; ++i)
        center->getProgram (i).setName ("Keep " + juce::String (i));
    undo->beginNewTransaction ("ClearProgramData");
    for (int i = 0; i < 5; ++i)
        undo->perform (new InitializeProgramDataAction (i));
    undo->undo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (center->getProgram (i).getName(),
                   "Keep " + juce::String (i) + juce::String::repeatedString (" ", 6));
    EXPECT_FALSE (undo->canUndo());
}
