#include "commands/FileAccessProcessor.h"
#include "TempHome.h"
#include "UnitPackageSample.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"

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
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        for (auto reset : { +[] { brsn_test::resetSingleton<application::ApplicationUndoManager>(); },
                            +[] { brsn_test::resetSingleton<application::DataEditStatus>(); },
                            +[] { brsn_test::resetSingleton<DataCenter>(); } })
            reset();
    }

    brsn_test::TempHome home;
    juce::File folder{ home.getFolder().getChildFile ("files") };
};

} // namespace

TEST_F (FileAccess, AUserUnitLoadsOnlyIntoASlotOfItsKind)
{
    const auto delay = brsn_test::writeUnitPackage (folder.getChildFile ("echo.brsnunit"), 2);
    auto& user = DataCenter::getInstance()->getUserData();
    auto* undo = application::ApplicationUndoManager::getInstance();

    EXPECT_EQ (FileAccessProcessor().loadUserUnit (delay, 0, 4), 41) << "a delay offered to an oscillator slot";
    EXPECT_EQ (user.getOsc (0).getState(), UserSlotData::stateEmpty);
    EXPECT_FALSE (undo->canUndo());

    EXPECT_EQ (FileAccessProcessor().loadUserUnit (delay, 3, 2), 0);
    EXPECT_EQ (user.getDelFX (3).getState(), UserSlotData::stateBlockPresent);
    EXPECT_EQ (undo->getUndoDescription(), "LoadUserDelFXData");
}
