#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace TuningEditor
{
// One number box of the tuning editor: a slider whose track is its text box. A drag
// up or down changes the value step by step from where it was; the box also takes
// typed values. In note mode the value shows as a note name: a MIDI note for a
// scale ("C 4", "A#3") or a semitone offset within an octave ("C  ", "C#+", "B -").
class Slider : public juce::Slider
{
public:
    enum class Mode
    {
        cents,
        scaleNote,
        octaveNote
    };

    Slider();
    ~Slider() override;

    // Sets the mode and the matching range: cents −50..49, scale notes 0..127,
    // octave notes −12..23.
    void setMode (Mode newMode);
    Mode getMode() const { return mode; }

    // Text-box text and outline colour (black over white keys, white over black keys).
    void setTextColour (juce::Colour colour);

    // The shown text of a value in the given mode, and the value a typed text gives;
    // a text without a note letter (or, for cents, without a number) gives nothing.
    static juce::String textForValue (Mode mode, int value);
    static std::optional<int> valueForText (Mode mode, const juce::String& text);

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;

    void lookAndFeelChanged() override;

    // The value when the mouse went down (or typing began); the editor compares it at the end.
    double getValueAtGestureStart() const { return valueAtGestureStart; }
    void startedDragging() override;

    static constexpr int width = 38, height = 18;

private:
    class BoxLookAndFeel;
    std::unique_ptr<BoxLookAndFeel> boxLookAndFeel;
    Mode mode = Mode::cents;
    double valueAtGestureStart = 0.0;
};
} // namespace TuningEditor
