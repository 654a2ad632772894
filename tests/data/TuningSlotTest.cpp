/*
 * Checks that one position number, 0 to 11, names both the kind of a user tuning and its place
 * within that kind, and that position, index and program byte lead to the same slot.
 */
#include "data/TuningSlot.h"
#include "data/ParameterDescriptor.h"

#include <gtest/gtest.h>

using v58314_data::TuningSlot;

TEST (TuningSlot, PositionsNameOctavesBelowSixAndScalesFromSix)
{
    struct Case
    {
        int position;
        bool scale;
        int index; // the library slot in its kind
    };
    const Case cases[] = {
        { 0, false, 0 }, { 1, false, 1 }, { 5, false, 5 }, { 6, true, 0 }, { 7, true, 1 }, { 11, true, 5 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        // Position 7, for example, is a scale with index 7 - 6 = 1, and its text is UserScale2
        // because the text counts from one.
        const auto slot = TuningSlot::fromPosition (c.position);
        EXPECT_TRUE (slot.isValid());
        EXPECT_EQ (slot.isScale(), c.scale);
        EXPECT_EQ (slot.isOctave(), !c.scale);
        EXPECT_EQ (slot.index(), c.index);
        EXPECT_EQ (c.scale ? slot.scaleIndex() : slot.octaveIndex(), c.index);
        EXPECT_EQ (slot.getPosition(), c.position);
        EXPECT_EQ (c.scale ? TuningSlot::scale (c.index) : TuningSlot::octave (c.index), slot) << "back from the index";
        // The byte of a program that uses this tuning names the same tuning.
        EXPECT_EQ (v58314_data::ProgramParameters::getMicrotuningText (slot.programValue()),
                   (c.scale ? "UserScale" : "UserOctave") + juce::String (c.index + 1));
    }

    EXPECT_EQ (TuningSlot().getPosition(), 6) << "user scale 1 by default";
    // Both have index 0, so the comparison must also look at the kind.
    EXPECT_NE (TuningSlot::scale (0), TuningSlot::octave (0));
    for (int outside : { -1, 12, 255 })
        EXPECT_FALSE (TuningSlot::fromPosition (outside).isValid()) << outside;
    // The kind alone does not prove a usable slot: 12 counts as a scale, yet isValid is false for
    // it.
    EXPECT_TRUE (TuningSlot::fromPosition (12).isScale()) << "an outside position keeps its kind by the same rule";
}
