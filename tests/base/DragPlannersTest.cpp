/*
 * Checks the planning behind list drags on plain numbers, without any window or mouse. Reordering
 * yields a full row order plus the rows where the moved items land, while copying yields a map
 * from destination row to source value. The last test covers the drag payload that carries a type
 * name and its values.
 */
#include "base/DragCopyPreset.h"
#include "base/DragCopyTarget.h"
#include "base/DragInsertOrder.h"
#include "base/DragItem.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
std::vector<int> head (const std::vector<int>& v, size_t n)
{
    // Capping n at the size keeps the end iterator inside the vector when fewer than n elements
    // exist.
    return { v.begin(), v.begin() + (long) std::min (n, v.size()) };
}
} // namespace

TEST (DragInsertOrder, MovesRowsToTheInsertPosition)
{
    struct Case
    {
        int rows, insert;
        std::vector<int> moved, order, landing;
    };
    // The insert position counts rows before anything moves, so each moved row above it shifts the
    // landing up by one. In the first case rows 1 and 2 both lie above 4, so landing starts at 4 -
    // 2 = 2.
    const Case cases[] = {
        { 5, 4, { 1, 2 }, { 0, 3, 1, 2, 4 }, { 2, 3 } }, { 5, 0, { 3 }, { 3, 0, 1, 2, 4 }, { 0 } },
        { 5, 5, { 0, 2 }, { 1, 3, 4, 0, 2 }, { 3, 4 } }, // position = row count: to the end
        { 5, 2, { 1 }, { 0, 1, 2, 3, 4 }, { 1 } },       // dropped where it was
        { 5, 1, { 4, 0 }, { 4, 0, 1, 2, 3 }, { 0, 1 } }, // in the order given
    };
    for (auto& c : cases)
    {
        ui::DragInsertOrder planner (c.rows);
        planner.plan (c.insert, c.moved);
        EXPECT_EQ (planner.getOrder(), c.order) << "insert " << c.insert;
        EXPECT_EQ (planner.getLandingRows(), c.landing) << "insert " << c.insert;
    }
}

TEST (DragInsertOrder, OrderIsAlwaysAPermutationOfAllRows)
{
    ui::DragInsertOrder planner (500);
    planner.plan (250, { 499, 0, 7, 7, 600, -3 }); // a repeat and rows outside the table are ignored
    auto order = planner.getOrder();
    EXPECT_EQ (head (order, 3), (std::vector<int>{ 1, 2, 3 }));
    // Rows 0 and 7 leave from above 250, so the block starts at 250 - 2 = 248; the second 7 takes
    // no place.
    EXPECT_EQ (planner.getLandingRows(), (std::vector<int>{ 248, 249, 250 }));
    EXPECT_EQ (order[248], 499);
    EXPECT_EQ (order[249], 0);
    EXPECT_EQ (order[250], 7);
    // Sorting destroys the positions, so it comes after the checks that depend on them.
    std::sort (order.begin(), order.end());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (order[(size_t) i], i);
}

TEST (DragCopyPlanners, CopyKeepsTheWholeBlockPresetCopyCutsAtTheEnd)
{
    struct Case
    {
        int target;
        std::map<int, int> copy, preset;
    };
    const std::vector<int> sources{ 10, 20, 30 };
    // With 500 rows and target 498, three values would need row 500. The copy slides back to start
    // at 500 - 3 = 497, while the preset copy stays at 498 and drops 30.
    const Case cases[] = {
        { 498, { { 497, 10 }, { 498, 20 }, { 499, 30 } }, { { 498, 10 }, { 499, 20 } } },
        { 0, { { 0, 10 }, { 1, 20 }, { 2, 30 } }, { { 0, 10 }, { 1, 20 }, { 2, 30 } } },
        { 499, { { 497, 10 }, { 498, 20 }, { 499, 30 } }, { { 499, 10 } } },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (ui::DragCopyTarget (500).plan (c.target, sources), c.copy) << c.target;
        EXPECT_EQ (ui::DragCopyPreset (500).plan (c.target, sources), c.preset) << c.target;
    }
}

TEST (DragItem, OnlyTheAgreedShapeIsAccepted)
{
    const auto item = ui::DragItem::make ("ProgramListDragItem", { 3, 1 });
    EXPECT_TRUE (ui::DragItem::isOfType (item, "ProgramListDragItem"));
    EXPECT_FALSE (ui::DragItem::isOfType (item, "PresetDataDragItem"));
    EXPECT_EQ (ui::DragItem::getValues (item), (std::vector<int>{ 3, 1 }));

    const juce::var notAnArray ("ProgramListDragItem");
    const juce::var nameOnly (juce::Array<juce::var>{ "ProgramListDragItem" });
    const juce::var numbersNotArray (juce::Array<juce::var>{ "ProgramListDragItem", 5 });
    for (auto& bad : { notAnArray, nameOnly, numbersNotArray })
        EXPECT_FALSE (ui::DragItem::isOfType (bad, "ProgramListDragItem"));

    // Here 3 * 1024 + 499 = 3571, which splits back into 3 and 499. A program number must stay
    // below 1024 to keep the two parts apart.
    const int packed = ui::PresetDataDragItem::pack (3, 499);
    EXPECT_EQ (packed, 3 * 1024 + 499);
    EXPECT_EQ (ui::PresetDataDragItem::presetOf (packed), 3);
    EXPECT_EQ (ui::PresetDataDragItem::programOf (packed), 499);
}
