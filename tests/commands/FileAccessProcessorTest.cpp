/*
 * Runs FileAccessProcessor against the real data center, undo manager, preset file manager and
 * broadcaster, with files written under a temporary home folder. The tests check numeric result
 * codes together with their side effects: what a slot holds, whether an undo step exists and how
 * often an observer was told. Broadcasts arrive through the message loop, so it has to be pumped
 * before a call count means anything. The singletons outlive a test body and are therefore reset
 * in TearDown.
 */
#include "commands/FileAccessProcessor.h"
#include "TempHome.h"
#include "UnitPackageSample.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"
#include "file/PresetFiles.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using v58314_application::FileAccessProcessor;

namespace
{
class FileAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
        DataCenter::getInstance()->getLibraryData().initialize();
    }
    // Messages still queued are delivered first, while the singletons they may refer to exist.
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        // The unary plus turns each lambda into a plain function pointer, which gives the
        // initializer list one common element type.
        for (auto reset : { +[] { brsn_test::resetSingleton<v58314_file::PresetFileManager>(); },
                            +[] { brsn_test::resetSingleton<data::PresetDataChangeBroadcaster>(); },
                            +[] { brsn_test::resetSingleton<application::ApplicationUndoManager>(); },
                            +[] { brsn_test::resetSingleton<application::DataEditStatus>(); },
                            +[] { brsn_test::resetSingleton<DataCenter>(); } })
            reset();
    }

    // A preset package of the current library under that data id.
    juce::File presetPackage (const juce::String& dataId)
    {
        PresetInformation information;
        information.dataId = dataId;
        information.name = dataId;
        const auto file = folder.getChildFile (dataId + ".brsnpreset");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning a File.
        EXPECT_EQ (FileAccessProcessor().makePresetFile (file, information), 0);
        return file;
    }

    brsn_test::TempHome home;
    // Built from home, so it must stay declared after it.
    juce::File folder{ home.getFolder().getChildFile ("files") };
};

struct PresetViews : data::PresetDataChangeBroadcasterObserver
{
    // Registration lasts as long as the object. As a local of the test body it is removed before
    // TearDown resets the broadcaster.
    PresetViews() { data::PresetDataChangeBroadcaster::getInstance()->addListener (this); }
    ~PresetViews() override { data::PresetDataChangeBroadcaster::getInstance()->removeListener (this); }
    void presetDataChanged() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST_F (FileAccess, AUserUnitLoadsOnlyIntoASlotOfItsKind)
{
    const auto delay = brsn_test::writeUnitPackage (folder.getChildFile ("echo.brsnunit"), 2);
    auto& user = DataCenter::getInstance()->getUserData();
    auto* undo = application::ApplicationUndoManager::getInstance();

    // The last argument is the kind of slot, 4 for oscillators and 2 for delays; the one before it
    // is the slot index.
    EXPECT_EQ (FileAccessProcessor().loadUserUnit (delay, 0, 4), 41) << "a delay offered to an oscillator slot";
    EXPECT_EQ (user.getOsc (0).getState(), UserSlotData::stateEmpty);
    EXPECT_FALSE (undo->canUndo());

    EXPECT_EQ (FileAccessProcessor().loadUserUnit (delay, 3, 2), 0);
    EXPECT_EQ (user.getDelFX (3).getState(), UserSlotData::stateBlockPresent);
    EXPECT_EQ (undo->getUndoDescription(), "LoadUserDelFXData");
}

TEST_F (FileAccess, PresetViewsAreToldOnlyAfterACompleteReload)
{
    PresetViews views;
    auto* manager = v58314_file::PresetFileManager::getInstance();
    auto& library = DataCenter::getInstance()->getPresetLibrary();

    EXPECT_EQ (FileAccessProcessor().importPresetFile (presetPackage ("first")), 0);
    brsn_test::pumpMessages();
    EXPECT_EQ (views.calls, 1);
    EXPECT_EQ (FileAccessProcessor().importPresetFile (presetPackage ("second")), 0);
    // The library is already up to date before the loop is pumped; the notice to the views follows
    // later.
    EXPECT_EQ (library.getCount(), 2);
    brsn_test::pumpMessages();
    // One call for each of the two imports. The refused and incomplete operations below must leave
    // the count here.
    const int told = 2;
    EXPECT_EQ (views.calls, told);

    // The file layer only reports; telling the views is this layer's part.
    EXPECT_EQ (manager->reloadPresets(), 0);
    brsn_test::pumpMessages();
    EXPECT_EQ (views.calls, told);

    const auto garbage = folder.getChildFile ("garbage.brsnpreset");
    garbage.replaceWithText ("no archive");
    EXPECT_EQ (FileAccessProcessor().importPresetFile (garbage), 31);
    brsn_test::pumpMessages();
    EXPECT_EQ (views.calls, told) << "a refused import tells nobody";

    // A reload that stops at a damaged copy keeps what it read and tells nobody.
    manager->getFile (1).replaceWithText ("damaged");
    // Index 0 still reads and index 1 is damaged, so the count drops from 2 to 1.
    EXPECT_EQ (FileAccessProcessor().reloadPresets(), 14);
    EXPECT_EQ (library.getCount(), 1);
    brsn_test::pumpMessages();
    EXPECT_EQ (views.calls, told);

    // Importing the same data id again gives a complete reload: two presets, not three, and one
    // more notice.
    EXPECT_EQ (FileAccessProcessor().importPresetFile (presetPackage ("second")), 0);
    brsn_test::pumpMessages();
    EXPECT_EQ (views.calls, told + 1);
    EXPECT_EQ (library.getCount(), 2);
}
