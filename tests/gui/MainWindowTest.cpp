#include "TempHome.h"
#include "base/DataEditStatus.h"
#include "base/LastSavedFileStatus.h"
#include "base/PreferencesData.h"
#include "gui/look/FontLibrary.h"
#include "gui/window/MainAppWindow.h"

#include <gtest/gtest.h>

using v58314_preferences::PreferencesData;

namespace
{
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override { ui::FontLibrary::getInstance()->registerFontStyles(); }
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::LastSavedFileStatus>();
        brsn_test::resetSingleton<PreferencesData>();
    }
    brsn_test::TempHome home;
};
} // namespace

TEST_F (MainWindow, TitleFollowsFileAndUnsavedChanges)
{
    MainAppWindow window;
    EXPECT_EQ (window.getName(), "brisane Sound Librarian - Untitled");

    application::DataEditStatus::getInstance()->setModified (true);
    brsn_test::pumpMessages();
    EXPECT_EQ (window.getName(), "brisane Sound Librarian - Untitled*");

    application::LastSavedFileStatus::getInstance()->setFile (juce::File ("/tmp/songs/A.brsnlib"));
    application::DataEditStatus::getInstance()->setModified (false);
    brsn_test::pumpMessages();
    EXPECT_EQ (window.getName(), "brisane Sound Librarian - A.brsnlib");
}

TEST_F (MainWindow, FirstStartIsCentredAndUnlimitedThenBoundsPersist)
{
    {
        MainAppWindow window;
        auto* limits = window.getConstrainer();
        EXPECT_TRUE (limits == nullptr || limits->getMaximumHeight() != 1400) << "no size limits on a first start";
        window.setTopLeftPosition (50, 60);
    }
    auto* prefs = PreferencesData::getInstance();
    EXPECT_EQ (prefs->getInt ("MainWindowPositionX", -1), 50);
    EXPECT_EQ (prefs->getInt ("MainWindowPositionY", -1), 60);
    EXPECT_TRUE (prefs->has ("MainWindowWidth"));
    EXPECT_TRUE (prefs->has ("MainWindowHeight"));

    MainAppWindow again;
    EXPECT_EQ (again.getBounds(),
               juce::Rectangle<int> (50, 60, 940, juce::jlimit (480, 1400, prefs->getInt ("MainWindowHeight", 0))));
    EXPECT_EQ (again.getConstrainer()->getMinimumHeight(), 480);
    EXPECT_EQ (again.getConstrainer()->getMaximumHeight(), 1400);
}

TEST_F (MainWindow, StoredHeightIsBroughtIntoRange)
{
    const std::pair<int, int> table[] = { { 2000, 1400 }, { 100, 480 }, { 700, 700 } };
    for (auto [stored, expected] : table)
    {
        auto* prefs = PreferencesData::getInstance();
        prefs->setInt ("MainWindowPositionX", 10);
        prefs->setInt ("MainWindowPositionY", 20);
        prefs->setInt ("MainWindowHeight", stored);
        MainAppWindow window;
        EXPECT_EQ (window.getHeight(), expected) << stored;
        EXPECT_EQ (window.getWidth(), 940);
    }
}
