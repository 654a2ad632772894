#include "action/FavoriteEdits.h"
#include "LibraryEdits.h"
#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>

using v58314_action::FavoriteEdits;

namespace
{
// Favorites 0/0 -> program 10 and 1/7 -> program 20, and an empty undo history.
class FavoriteEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library().getFavorites().set (0, 0, 10);
        library().getFavorites().set (1, 7, 20);
        undo().clearUndoHistory();
    }

    void TearDown() override { brsn_test::resetLibraryEdits(); }

    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }
    static v58314_data::LibraryData& library() { return v58314_data::DataCenter::getInstance()->getLibraryData(); }
    static int favorite (int bank, int slot) { return library().getFavorites().get (bank, slot); }

    brsn_test::TempHome home;
    FavoriteEdits edits{ library() };
};
} // namespace

TEST_F (FavoriteEditsTest, EachEditIsOneNamedUndoStep)
{
    struct Case
    {
        const char* name;
        std::function<void (FavoriteEdits&)> edit;
        int expected00, expected17;
    };
    const Case cases[] = {
        { "SetFavoriteData", [] (FavoriteEdits& e) { e.assignProgram (0, 0, 499); }, 499, 20 },
        { "CopyFavoriteData", [] (FavoriteEdits& e) { e.copyFavorite (1, 7, 0, 0); }, 20, 20 },
        { "SwapFavoriteData", [] (FavoriteEdits& e) { e.swapFavorites (1, 7, 0, 0); }, 20, 10 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.edit (edits);
        EXPECT_EQ (favorite (0, 0), c.expected00);
        EXPECT_EQ (favorite (1, 7), c.expected17);
        EXPECT_EQ (undo().getUndoDescription(), c.name);

        ASSERT_TRUE (undo().undo());
        EXPECT_EQ (favorite (0, 0), 10);
        EXPECT_EQ (favorite (1, 7), 20);
        EXPECT_FALSE (undo().canUndo());
    }
}
