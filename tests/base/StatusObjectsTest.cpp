/*
 * Tests the small status singletons that tell observers about changes: edited flag, last file,
 * modal flag, selections and undo history. Changes are not reported inside the call that makes
 * them but later, from the message loop, so the tests change something, pump messages and then
 * count calls. Several changes before one pump end in a single call. Listeners are locals of a
 * test and are removed before they go out of scope. The fixture deletes most of the singletons
 * afterwards.
 */
#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/DataEditStatus.h"
#include "base/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "base/SelectedTabStatus.h"
#include "base/SelectionStatus.h"

#include <gtest/gtest.h>

using brsn_test::pumpMessages;

namespace
{
struct EditListener : application::DataEditStatusListener
{
    int calls = 0;
    bool seen = false;
    void dataEditStatusChanged() override
    {
        ++calls;
        // Reads the flag at the moment of the call, which shows that a late notification sees the
        // newest value and not the one that caused it.
        seen = application::DataEditStatus::getInstance()->isModified();
    }
};

struct FileListener : application::LastSavedFileStatusListener
{
    int calls = 0;
    void lastSavedFileChanged() override { ++calls; }
};

struct DataListener : data::DataChangeObserver
{
    int calls = 0;
    void dataChanged() override { ++calls; }
};

struct ModalObserver : ui::ModalDialogStateObserver
{
    int calls = 0;
    void modalDialogStateChanged() override { ++calls; }
};

struct OscObserver : ui::SelectedUserOscStatusObserver
{
    int calls = 0;
    void selectedUserSlotsChanged() override { ++calls; }
};

// Both methods must return true: JUCE's undo manager does not store an action whose perform()
// fails, and it clears its history when an undo() fails.
struct NoOpAction : juce::UndoableAction
{
    bool perform() override { return true; }
    bool undo() override { return true; }
};

class StatusObjects : public ::testing::Test
{
protected:
    // Pumps first, so that notifications still waiting are delivered while the singletons exist.
    void TearDown() override
    {
        pumpMessages (10);
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::LastSavedFileStatus>();
        brsn_test::resetSingleton<ui::ModalDialogState>();
        brsn_test::resetSingleton<data::DataChangeBroadcaster>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
    }
};
} // namespace

TEST_F (StatusObjects, ModifiedChangesCoalesceIntoOneLaterNotificationWithTheLatestValue)
{
    auto* status = application::DataEditStatus::getInstance();
    EditListener listener;
    status->addListener (&listener);

    status->setModified (true);
    status->setModified (true);
    EXPECT_EQ (listener.calls, 0) << "never inside the call that made the change";
    pumpMessages();
    EXPECT_EQ (listener.calls, 1);
    EXPECT_TRUE (listener.seen);

    // Three changes in one turn: true to false, back to true, and to false again. One call
    // follows, and it sees false.
    status->setModified (false);
    status->setModified (true);
    status->setModified (false);
    pumpMessages();
    EXPECT_EQ (listener.calls, 2);
    EXPECT_FALSE (listener.seen);

    status->setModified (false); // unchanged: no notification
    pumpMessages();
    EXPECT_EQ (listener.calls, 2);
    status->removeListener (&listener);
}

TEST_F (StatusObjects, SameFilePathInOtherLetterCaseDoesNotNotify)
{
    auto* status = application::LastSavedFileStatus::getInstance();
    FileListener listener;
    status->addListener (&listener);
    EXPECT_TRUE (status->getFile().getFullPathName().isEmpty());

    status->setFile (juce::File ("/tmp/Songs/A.brsnlib"));
    pumpMessages();
    EXPECT_EQ (listener.calls, 1);

    // Differs from the stored path in letter case only. That counts as the same file, so nobody is
    // told and the first spelling is kept.
    status->setFile (juce::File ("/tmp/SONGS/a.BRSNLIB"));
    pumpMessages();
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (status->getFile().getFileName(), "A.brsnlib");

    // An empty file is a real change from a named one and does notify.
    status->setFile (juce::File());
    pumpMessages();
    EXPECT_EQ (listener.calls, 2);
    status->removeListener (&listener);
}

TEST_F (StatusObjects, ModalScopesNestAndOnlyTheOwnerClearsTheFlag)
{
    auto* state = ui::ModalDialogState::getInstance();
    ModalObserver observer;
    state->addListener (&observer);
    {
        ui::ModalDialogScope outer;
        EXPECT_FALSE (outer.isBusy());
        EXPECT_TRUE (state->isActive());
        {
            ui::ModalDialogScope inner;
            // Busy means that the flag was already set when this scope began. Such a scope does
            // not own the flag and leaves it set when it ends.
            EXPECT_TRUE (inner.isBusy());
        }
        EXPECT_TRUE (state->isActive()) << "the busy scope must not clear the flag it does not own";
    }
    EXPECT_FALSE (state->isActive());
    pumpMessages();
    EXPECT_EQ (observer.calls, 1); // set and clear in one turn coalesce
    state->removeListener (&observer);
}

TEST_F (StatusObjects, FreshSelectionsAndTab)
{
    // Fresh selections hold the single index 0; they are not empty.
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getSelection(), std::vector<int>{ 0 });
    EXPECT_EQ (ui::SelectedUserOscStatus::getInstance()->getSelection(), std::vector<int>{ 0 });
    EXPECT_EQ (ui::SelectedUserModFXStatus::getInstance()->getCount(), 1);
    EXPECT_EQ (ui::SelectedUserDelFXStatus::getInstance()->get (0), 0);
    EXPECT_EQ (ui::SelectedUserRevFXStatus::getInstance()->get (0), 0);
    EXPECT_EQ (ui::SelectedTabStatus::getInstance()->getType(), 0);
    EXPECT_TRUE (ui::SelectedTabStatus::getInstance()->getName().isEmpty());
}

TEST_F (StatusObjects, SelectionNotifiesEvenWhenEqual)
{
    auto* status = ui::SelectedUserOscStatus::getInstance();
    OscObserver observer;
    status->addListener (&observer);
    status->setSelection ({ 3, 1 });
    pumpMessages();
    // Setting the same selection again still counts as a change. The pump in between keeps the two
    // notifications from merging into one.
    status->setSelection ({ 3, 1 });
    pumpMessages();
    EXPECT_EQ (observer.calls, 2);
    // The selection keeps the order it was given in: 3 stays ahead of 1.
    EXPECT_EQ (status->get (0), 3);
    EXPECT_EQ (status->getCount(), 2);
    status->removeListener (&observer);
    // The fixture does not reset this singleton, so the test puts back the selection that a fresh
    // one is expected to have.
    status->setSelection ({ 0 });
}

TEST_F (StatusObjects, EveryUndoManagerChangeEndsInOneDataChanged)
{
    auto* broadcaster = data::DataChangeBroadcaster::getInstance();
    auto* undo = application::ApplicationUndoManager::getInstance();
    DataListener listener;
    broadcaster->addListener (&listener);

    undo->beginNewTransaction ("Edit");
    // The undo manager takes ownership of the action. Both actions belong to the one transaction
    // begun above, so the single undo() below takes back the pair.
    undo->perform (new NoOpAction());
    undo->perform (new NoOpAction());
    pumpMessages();
    EXPECT_EQ (listener.calls, 1);

    undo->undo();
    pumpMessages();
    EXPECT_EQ (listener.calls, 2);

    undo->redo();
    pumpMessages();
    EXPECT_EQ (listener.calls, 3);

    // Clearing the history changes no data, yet it is reported like any other undo manager change.
    undo->clearUndoHistory();
    pumpMessages();
    EXPECT_EQ (listener.calls, 4);
    broadcaster->removeListener (&listener);
}

TEST_F (StatusObjects, UndoLimitsKeepAtLeastTwentyTransactions)
{
    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->applyDefaultLimits();
    struct BigAction : NoOpAction
    {
        // Large enough for the size limit to matter: 25 such actions come to 37,500,000 units. The
        // five oldest are dropped, but the twenty newest stay, whatever their size.
        int getSizeInUnits() override { return 1500000; }
    };
    for (int i = 0; i < 25; ++i)
    {
        // Gives each action a transaction of its own; otherwise one undo() would take back the
        // whole lot and the count would be 1.
        undo->beginNewTransaction ("Big");
        undo->perform (new BigAction());
    }
    int undone = 0;
    // undo() returns false once nothing is left, which ends the loop.
    while (undo->undo())
        ++undone;
    EXPECT_EQ (undone, 20);
}
