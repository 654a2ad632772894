// The communication dialog over the real port layer and the simulated brisane, with
// the write warnings and the driver check in front of the transfer commands.
#include "SimulatedSynthSession.h"
#include "WhenModalShows.h"
#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "base/ModalDialogState.h"
#include "base/PreferencesData.h"
#include "base/SelectionStatus.h"
#include "commands/TransferCommands.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/dialogs/WriteWarningComponent.h"
#include "gui/look/FontLibrary.h"
#include "gui/programs/LeftPaneComponent.h"
#include "gui/transfer/DialogWithNoCloseButton.h"
#include "gui/transfer/MidiCommunicationDialog.h"
#include "gui/transfer/MidiCommunicationDialogRunner.h"
#include "gui/transfer/TransferGuards.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationResult.h"

#include <gtest/gtest.h>
#include <thread>

using namespace v58314_data;
using brsn_test::pumpUntil;
using midi::MidiCommunicationDialog;
using v58314_application::TransferCommands;
using v58314_ui::TransferGuards;

namespace
{
struct Seen
{
    int dialogs = 0;
    bool cancelVisibleAtStart = false;
    std::function<void (MidiCommunicationDialog&)> then;
};

class CommunicationDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::FontLibrary::getInstance()->registerFontStyles();
        LibraryData memory;
        for (int i = 0; i < 500; ++i)
            memory.getProgram (i).setName ("Synth " + juce::String (i));
        session.synth.seed (memory);
        v58314_preferences::PreferencesData::getInstance()->setBool ("WarnBeforeWriting", true);
        TransferGuards::install();
        TransferGuards::getDialogRunner().onShowing = [this] (MidiCommunicationDialog& d, juce::DocumentWindow&)
        {
            ++seen.dialogs;
            seen.cancelVisibleAtStart = d.getCancelButton().isVisible();
            if (seen.then)
                seen.then (d);
        };
    }
    void TearDown() override
    {
        TransferGuards::getDialogRunner().onShowing = nullptr;
        TransferGuards::uninstall();
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<DataCenter>();
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
        brsn_test::resetSingleton<v58314_preferences::PreferencesData>();
    }

    // Waits inside the modal loop until the dialog shows OK, then checks and clicks it.
    void whenOkShows (MidiCommunicationDialog& d, std::function<void (MidiCommunicationDialog&)> check)
    {
        auto* dialog = &d;
        brsn_test::whenReady ([dialog] { return dialog->getOkButton().isVisible(); },
                              [dialog, check]
                              {
                                  check (*dialog);
                                  dialog->getOkButton().triggerClick();
                              },
                              1500);
    }

    // A device manager made earlier in this binary uses the system's ports; the
    // simulated session needs one made afresh.
    struct FreshDevices
    {
        FreshDevices()
        {
            brsn_test::resetSingleton<v58314_midi::MidiCommunicationManager>();
            brsn_test::resetSingleton<midi::MidiDeviceManager>();
        }
    } freshDevices;
    brsn_test::SimulatedSynthSession session;
    Seen seen;
};
} // namespace

TEST_F (CommunicationDialog, SuccessClosesByItselfAndInstallsOneUndoStep)
{
    auto* undo = application::ApplicationUndoManager::getInstance();
    EXPECT_EQ (TransferCommands::receiveLibrary(), 0);
    EXPECT_EQ (seen.dialogs, 1);
    EXPECT_TRUE (seen.cancelVisibleAtStart) << "a library transfer can be cancelled";
    EXPECT_EQ (DataCenter::getInstance()->getProgram (7).getName(), "Synth 7     ");
    EXPECT_EQ (undo->getUndoDescription(), "Receive Library");
    juce::Array<const juce::UndoableAction*> actions;
    undo->getActionsInCurrentTransaction (actions);
    EXPECT_EQ (actions.size(), 1);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    brsn_test::pumpMessages (10);
    EXPECT_FALSE (ui::ModalDialogState::getInstance()->isActive());
}

TEST_F (CommunicationDialog, FailureWithDetailGrowsTheWindowAndWaitsForOk)
{
    session.synth.applyFault ("silent-from:3");
    session.waitBriefly();
    seen.then = [this] (MidiCommunicationDialog& d)
    {
        EXPECT_EQ (d.getHeight(), 150);
        EXPECT_EQ (d.getProgressBar().getBounds(), juce::Rectangle<int> (20, 64, 420, 24));
        EXPECT_EQ (d.getCancelButton().getBounds(), juce::Rectangle<int> (352, 104, 88, 24));
        whenOkShows (d,
                     [] (MidiCommunicationDialog& shown)
                     {
                         EXPECT_EQ (shown.getWidth(), 460);
                         EXPECT_EQ (shown.getHeight(), 193);
                         EXPECT_EQ (shown.getProgressBar().getBounds(), juce::Rectangle<int> (20, 114, 420, 24));
                         EXPECT_EQ (shown.getOkButton().getBounds(), juce::Rectangle<int> (352, 154, 88, 24));
                         EXPECT_EQ (shown.getOkButton().getButtonText(), "OK");
                         EXPECT_FALSE (shown.getCancelButton().isVisible());
                         EXPECT_EQ (shown.getStatusLabel().getText(), "Timeout.");
                         EXPECT_TRUE (shown.getDetailEditor().isVisible());
                         EXPECT_EQ (shown.getDetailEditor().getText(),
                                    "Please check the MIDI port settings in the Librarian.");
                         EXPECT_FALSE (shown.hasSucceeded());
                         // The window follows its content.
                         auto* window = shown.findParentComponentOfClass<midi::DialogWithNoCloseButton>();
                         ASSERT_NE (window, nullptr);
                         EXPECT_EQ (window->getContentComponent()->getHeight(), 193);
                     });
    };
    EXPECT_EQ (TransferCommands::receiveLibrary(), midi::resultTimeout) << "the failure's own code";
    EXPECT_EQ (seen.dialogs, 1);
    EXPECT_FALSE (application::ApplicationUndoManager::getInstance()->canUndo()) << "nothing installed";
}

TEST_F (CommunicationDialog, AFinishedFailureAnswersTheKeysAndStaysOnScreen)
{
    // Silence from the device inquiry on: a time-out after its wait.
    session.synth.applyFault ("silent-from:" + juce::String (session.synth.getRequestCount()));
    session.waitBriefly();
    for (auto key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey) })
    {
        bool pressed = false;
        seen.then = [&pressed, key] (MidiCommunicationDialog& d)
        {
            auto* dialog = &d;
            brsn_test::whenReady ([dialog] { return dialog->getOkButton().isVisible(); },
                                  [dialog, key, &pressed]
                                  {
                                      auto* window =
                                          dialog->findParentComponentOfClass<midi::DialogWithNoCloseButton>();
                                      ASSERT_NE (window, nullptr);
                                      // Dragged by its title bar towards a corner far off the display.
                                      const auto area = juce::Desktop::getInstance()
                                                            .getDisplays()
                                                            .getDisplayForRect (window->getScreenBounds())
                                                            ->userArea;
                                      for (auto corner : { juce::Point<int> (-2000, -2000), { 5000, 5000 } })
                                      {
                                          window->setBoundsConstrained (window->getBounds().withPosition (corner));
                                          EXPECT_TRUE (area.contains (window->getBounds()))
                                              << "wholly on the display: " << window->getBounds().toString();
                                      }
                                      // A click on the title bar gives the window the focus; the keys
                                      // still reach OK.
                                      window->grabKeyboardFocus();
                                      ASSERT_NE (window->getPeer(), nullptr);
                                      pressed = true;
                                      window->getPeer()->handleKeyPress (key);
                                      // Not ended by the key: OK ends it, and the test fails.
                                      juce::Component::SafePointer<MidiCommunicationDialog> safe (dialog);
                                      juce::Timer::callAfterDelay (1000,
                                                                   [safe, &pressed]
                                                                   {
                                                                       if (safe == nullptr)
                                                                           return;
                                                                       pressed = false;
                                                                       safe->getOkButton().triggerClick();
                                                                   });
                                  },
                                  4500);
        };
        EXPECT_EQ (TransferCommands::receiveLibrary(), midi::resultTimeout) << key.getTextDescription();
        EXPECT_TRUE (pressed) << key.getTextDescription() << ": the dialog ended by the key";
        brsn_test::pumpMessages (1100); // the fallback's timer has passed
    }
    EXPECT_EQ (seen.dialogs, 2);
}

TEST_F (CommunicationDialog, SingleTuningTransferHasNoCancel)
{
    EXPECT_EQ (TransferCommands::receiveTuning (7), 0);
    EXPECT_EQ (seen.dialogs, 1);
    EXPECT_FALSE (seen.cancelVisibleAtStart);
}

TEST_F (CommunicationDialog, CancelTwiceActsOnceAndEndsCanceled)
{
    session.synth.applyFault ("latency-ms:5");
    seen.then = [this] (MidiCommunicationDialog& d)
    {
        auto* dialog = &d;
        brsn_test::whenReady ([dialog] { return dialog->getProgressBar().getValue() >= 1.0; },
                              [this, dialog]
                              {
                                  dialog->getCancelButton().triggerClick();
                                  dialog->getCancelButton().triggerClick();
                                  whenOkShows (*dialog,
                                               [] (MidiCommunicationDialog& shown)
                                               {
                                                   EXPECT_EQ (shown.getStatusLabel().getText(), "Canceled.");
                                                   EXPECT_FALSE (shown.getCancelButton().isVisible());
                                                   EXPECT_FALSE (shown.getCancelButton().isEnabled());
                                               });
                              },
                              1000);
    };
    EXPECT_EQ (TransferCommands::receiveLibrary(), 1);
    EXPECT_LT (session.synth.getRequestCount(), 400) << "the receive stopped early";
    EXPECT_FALSE (application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST_F (CommunicationDialog, DeclinedWriteWarningSendsNothing)
{
    brsn_test::whenModalShows<v58314_ui::WriteWarningComponent> (
        [] (v58314_ui::WriteWarningComponent& c, juce::DialogWindow&) { c.getCancelButton().triggerClick(); });
    EXPECT_EQ (TransferCommands::writeLibrary(), TransferCommands::declined);
    session.synth.waitUntilIdle (200);
    EXPECT_EQ (session.synth.getRequestCount(), 0);
    EXPECT_EQ (seen.dialogs, 0);

    // With the warning turned off the write goes out at once, behind the receive of its
    // backup: two transfers, each behind its dialog.
    v58314_preferences::PreferencesData::getInstance()->setBool ("WarnBeforeWriting", false);
    ui::SelectedProgramStatus::getInstance()->setSelection ({ 4 });
    EXPECT_EQ (TransferCommands::writeSelectedPrograms(), 0);
    EXPECT_EQ (seen.dialogs, 2);
    EXPECT_GT (session.synth.getRequestCount(), 0);
    brsn_test::resetSingleton<ui::SelectedProgramStatus>();
}

namespace
{
// The current-program dumps (function 0x40) among the synthesizer's requests from `from` on.
int currentProgramDumpsFrom (const v58314_midi::SimulatedBrisane& synth, size_t from)
{
    const auto requests = synth.getRequests();
    int dumps = 0;
    for (size_t i = from; i < requests.size(); ++i)
        dumps += requests[i].size() > 6 && requests[i][6] == 0x40 ? 1 : 0;
    return dumps;
}
} // namespace

TEST_F (CommunicationDialog, AReceiveWithTheProgramPageOnlyReads)
{
    // The program page as in the window, connected, one program selected and sent.
    LeftPaneComponent pane;
    pane.setBounds (0, 0, 600, 428);
    ASSERT_TRUE (midi::MidiDeviceManager::getInstance()->openPorts());
    v58314_data::CurrentProgramData::getInstance(); // made at start-up in the app
    pane.getProgramList().getTable().selectRow (3);
    auto& transmitter = v58314_midi::MidiCommunicationManager::getInstance()->getProgramTransmitter();
    ASSERT_TRUE (pumpUntil ([&] { return transmitter.getSentCount() > 0 && !transmitter.isThreadRunning(); }));
    ASSERT_TRUE (session.synth.waitUntilIdle());

    struct Receive
    {
        const char* name;
        std::function<int()> run;
    };
    const Receive receives[] = { { "library", [] { return TransferCommands::receiveLibrary(); } },
                                 { "user data", [] { return TransferCommands::receiveUserData(); } },
                                 { "selected programs", [] { return TransferCommands::receiveSelectedPrograms(); } } };
    for (const auto& receive : receives)
    {
        const auto before = session.synth.getRequests().size();
        ASSERT_EQ (receive.run(), 0) << receive.name;
        const auto afterReceive = session.synth.getRequests().size();
        brsn_test::pumpMessages (300); // the data change reaches the page, later
        session.synth.waitUntilIdle (300);
        EXPECT_EQ (session.synth.getRequests().size(), afterReceive)
            << "nothing goes to the synthesizer after the " << receive.name << " receive";
        EXPECT_EQ (currentProgramDumpsFrom (session.synth, before), 0) << receive.name;
    }
    EXPECT_EQ (DataCenter::getInstance()->getProgram (3).getName(), "Synth 3     ") << "the receive took";

    // An edit of the current program still goes out at once.
    const auto beforeEdit = session.synth.getRequests().size();
    const int sent = transmitter.getSentCount();
    auto* undo = application::ApplicationUndoManager::getInstance();
    auto renamed = DataCenter::getInstance()->getProgram (3);
    renamed.setName ("Edited");
    undo->beginNewTransaction ("Rename");
    undo->perform (new v58314_action::SetProgramDataAction (3, renamed));
    ASSERT_TRUE (pumpUntil ([&] { return transmitter.getSentCount() > sent && !transmitter.isThreadRunning(); }));
    ASSERT_TRUE (session.synth.waitUntilIdle());
    EXPECT_EQ (currentProgramDumpsFrom (session.synth, beforeEdit), 1);
    brsn_test::resetSingleton<v58314_data::CurrentProgramData>();
    brsn_test::resetSingleton<ui::SelectedProgramStatus>();
}

TEST_F (CommunicationDialog, ForeignDriverWarnsFirstAndOnlyOkProceeds)
{
    session.backend.setDeviceIdentifiers (true, v58314_midi::SimulatedBrisane::inputPortName, 1, 2);
    session.backend.setDeviceIdentifiers (false, v58314_midi::SimulatedBrisane::outputPortName, 1, 3);

    brsn_test::whenModalShows<v58314_ui::AlertDialogComponent> (
        [] (v58314_ui::AlertDialogComponent& c, juce::DialogWindow& w)
        {
            EXPECT_EQ (w.getName(), "Warning");
            EXPECT_TRUE (c.getMessageEditor().getText().startsWith ("ZERV USB-MIDI Driver is not installed."));
            EXPECT_FALSE (c.getButtonC().isVisible()) << "one OK button";
            static_cast<juce::Component&> (w).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        });
    EXPECT_EQ (TransferCommands::receiveLibrary(), TransferCommands::declined);
    EXPECT_EQ (seen.dialogs, 0);

    brsn_test::whenModalShows<v58314_ui::AlertDialogComponent> (
        [] (v58314_ui::AlertDialogComponent& c, juce::DialogWindow&) { c.getButtonA().triggerClick(); });
    EXPECT_EQ (TransferCommands::receiveTuning (0), 0);
    EXPECT_EQ (seen.dialogs, 1);
}

namespace
{
// A port pair whose far end never answers: a scan over it lasts its full wait.
struct SilentDevice : VirtualMidiDevice
{
    void receiveFromHost (const juce::uint8*, size_t) override {}
};
} // namespace

TEST (CommunicationDialogPorts, NoSynthInAutomaticModeSearchesFirstThenSaysNotConnected)
{
    brsn_test::TempHome home;
    brsn_test::resetSingleton<v58314_midi::MidiCommunicationManager>();
    brsn_test::resetSingleton<midi::MidiDeviceManager>();
    ui::FontLibrary::getInstance()->registerFontStyles();
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    VirtualMidiPortBackend backend;
    SilentDevice silent;
    backend.attach ("Other IN", "Other OUT", silent);
    midi::MidiDeviceManager::backendOverride = &backend;
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->setModelId (v58314_midi::ModelIdentity::brisane);
    devices->setAutomaticPortSelection();

    TransferGuards::install();
    int shown = 0;
    TransferGuards::getDialogRunner().onShowing = [&shown, devices] (MidiCommunicationDialog& d, juce::DocumentWindow&)
    {
        ++shown;
        auto* dialog = &d;
        // It searches first (the search takes the scan's full wait: nothing answers).
        EXPECT_TRUE (dialog->isWaitingForSearch());
        EXPECT_TRUE (devices->isScanning());
        EXPECT_EQ (dialog->getStatusLabel().getText(), "Searching for the brisane…");
        EXPECT_FALSE (dialog->getOkButton().isVisible());
        EXPECT_FALSE (dialog->getProgressBar().isVisible()) << "nothing is transferred while it searches";
        brsn_test::whenReady ([dialog] { return dialog->getOkButton().isVisible(); },
                              [dialog, devices]
                              {
                                  EXPECT_EQ (dialog->getStatusLabel().getText(), "brisane is not connected.");
                                  EXPECT_FALSE (dialog->getDetailEditor().isVisible());
                                  EXPECT_FALSE (dialog->getProgressBar().isVisible()) << "no 0 % bar";
                                  EXPECT_EQ (dialog->getHeight(), 150);
                                  EXPECT_FALSE (devices->isScanning());
                                  dialog->getOkButton().triggerClick();
                              });
    };
    EXPECT_EQ (TransferCommands::receiveLibrary(), midi::resultFailedToOpenDialog) << "before any scan";
    ASSERT_TRUE (devices->isScanCompleted());
    // Once a search has found nothing, the next attempt searches again: the synthesizer
    // may have been plugged in since.
    EXPECT_EQ (TransferCommands::receiveTuning (0), midi::resultFailedToOpenDialog);
    EXPECT_EQ (shown, 2);

    TransferGuards::getDialogRunner().onShowing = nullptr;
    TransferGuards::uninstall();
    for (int i = 0; i < 300 && devices->isScanning(); ++i)
        brsn_test::pumpMessages (10);
    brsn_test::resetSingleton<v58314_midi::MidiCommunicationManager>();
    brsn_test::resetSingleton<midi::MidiDeviceManager>();
    midi::MidiDeviceManager::backendOverride = nullptr;
}

namespace
{
struct QuietProcess : midi::MidiCommunicationProcess
{
    int run() override { return 0; }
    juce::String getTitle() const override { return "t"; }
};
} // namespace

TEST (CommunicationDialogScreen, ABurstOfChangesReachesTheScreenOncePerFrame)
{
    ui::FontLibrary::getInstance()->registerFontStyles();
    QuietProcess process;
    MidiCommunicationDialog dialog (process); // never shown: nothing runs
    for (int i = 1; i <= 500; ++i)
    {
        process.setProgress ((float) i / 500.0f);
        dialog.processChanged (&process);
    }
    EXPECT_EQ (dialog.getScreenUpdateCount(), 1) << "the rest of the burst waits for the next frame";
    brsn_test::pumpMessages (60);
    EXPECT_EQ (dialog.getScreenUpdateCount(), 2);
    EXPECT_EQ (dialog.getProgressBar().getValue(), 100.0) << "the last value is the one shown";
}

// A message the port would not send, and the synthesizer unplugged during a receive: the
// dialog ends with each one's own text at once (well before the reply time-out).
TEST_F (CommunicationDialog, ASendThatFailsAndAnUnplugShowTheirOwnTexts)
{
    struct Case
    {
        const char* what;
        int code;
        const char* status;
        const char* detail;
    };
    const Case cases[] = {
        { "send", midi::resultSendFailed, "Could not send to the brisane.",
          "The MIDI output did not send the message: the port refused a message of 6 bytes" },
        { "unplug", midi::resultDisconnected, "brisane was disconnected",
          "Please check the connection to the brisane, then try again." },
    };
    for (const auto& c : cases)
    {
        std::thread unplug;
        if (c.code == midi::resultSendFailed)
            session.backend.refuseMessagesLongerThan (5); // the device inquiry is 6 bytes
        else
        {
            session.backend.refuseMessagesLongerThan (0);
            session.synth.applyFault ("din-speed"); // a library takes minutes at cable speed
            unplug = std::thread (
                [this]
                {
                    juce::Thread::sleep (400);
                    session.synth.setAttached (false);
                });
        }
        juce::String status, detail;
        seen.then = [this, &status, &detail] (MidiCommunicationDialog& d)
        {
            whenOkShows (d,
                         [&status, &detail] (MidiCommunicationDialog& shown)
                         {
                             status = shown.getStatusLabel().getText();
                             detail = shown.getDetailEditor().getText();
                         });
        };
        const double start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_EQ (TransferCommands::receiveLibrary(), c.code) << c.what;
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start,
                   v58314_midi::MidiCommunicationManager::getInstance()->getReplyTimeouts().replyMs)
            << c.what << ": ended before the reply time-out";
        if (unplug.joinable())
            unplug.join();
        EXPECT_EQ (status, c.status) << c.what;
        EXPECT_EQ (detail, c.detail) << c.what;
    }
}
