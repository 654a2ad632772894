#pragma once

namespace v58314_data
{
// One of the twelve tuning slots, by its position 0..11 as the tuning editor numbers
// them: 0..5 are user octaves 1..6, 6..11 user scales 1..6. The position is kept as
// given; callers that take a position from outside check isValid first.
class TuningSlot
{
public:
    static constexpr int count = 12;
    static constexpr int scaleCount = 6, octaveCount = 6;
    static constexpr int firstScalePosition = octaveCount;

    constexpr TuningSlot() = default; // user scale 1
    static constexpr TuningSlot fromPosition (int position) { return TuningSlot (position); }
    // index 0..5: user scale / user octave index + 1.
    static constexpr TuningSlot scale (int index) { return TuningSlot (firstScalePosition + index); }
    static constexpr TuningSlot octave (int index) { return TuningSlot (index); }

    constexpr int getPosition() const { return position; }
    constexpr bool isValid() const { return position >= 0 && position < count; }
    constexpr bool isScale() const { return position >= firstScalePosition; }
    constexpr bool isOctave() const { return !isScale(); }
    // The library slot of a user scale (position − 6) or of a user octave (the position).
    constexpr int scaleIndex() const { return position - firstScalePosition; }
    constexpr int octaveIndex() const { return position; }
    // The library slot in the tuning's own kind.
    constexpr int index() const { return isScale() ? scaleIndex() : octaveIndex(); }
    // The microtuning byte of a program that uses this tuning: 128..133 for user scales
    // 1..6, 134..139 for user octaves 1..6.
    constexpr int programValue() const { return isScale() ? 128 + scaleIndex() : 134 + octaveIndex(); }

    constexpr bool operator== (TuningSlot other) const { return position == other.position; }
    constexpr bool operator!= (TuningSlot other) const { return position != other.position; }

private:
    constexpr explicit TuningSlot (int p)
        : position (p)
    {
    }
    int position = firstScalePosition;
};
} // namespace v58314_data
