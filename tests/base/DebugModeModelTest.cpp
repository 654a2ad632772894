/*
 * Runs one model through three states of a temporary folder, calling detectModes again after
 * changes on disk. The flags start false with no markers present, and a change on disk shows in
 * them only after the next call.
 */
#include "base/DebugModeModel.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using v58314_application::DebugModeModel;

TEST (DebugModeModel, MarkerFilesSwitchModesButFoldersDoNot)
{
    brsn_test::TempHome home;
    auto folder = home.getFolder().getChildFile ("prefs");
    folder.createDirectory();

    DebugModeModel model;
    model.detectModes (folder);
    EXPECT_FALSE (model.isDeveloperMode());
    EXPECT_FALSE (model.isDebugMode());

    folder.getChildFile ("DebugMode.txt").createDirectory();
    folder.getChildFile ("DeveloperMode_58314.txt").create(); // empty: contents are not read
    model.detectModes (folder);
    EXPECT_TRUE (model.isDeveloperMode());
    EXPECT_FALSE (model.isDebugMode()) << "a folder named DebugMode.txt does not count";

    // The folder has to go first, because a file cannot be written under a name a directory holds.
    folder.getChildFile ("DebugMode.txt").deleteRecursively();
    folder.getChildFile ("DebugMode.txt").replaceWithText ("x");
    EXPECT_FALSE (model.isDebugMode()) << "decided once, not while running";
    model.detectModes (folder);
    EXPECT_TRUE (model.isDebugMode());
}
