#include "gui/tuning/TuningEditorSlider.h"

#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"

namespace TuningEditor
{
namespace
{
// The names of the twelve pitch classes; the white keys end in a blank.
const char* const noteNames[12] = { "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B " };

int pitchClassOf (int value) { return ((value % 12) + 12) % 12; }
} // namespace

// The whole box is the text box and the track at once: the value shows as text over a
// faint bar, a vertical drag changes it and a click opens the text editor.
class Slider::BoxLookAndFeel : public v58314_ui::DefaultLookAndFeel
{
public:
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override
    {
        juce::Slider::SliderLayout layout;
        layout.textBoxBounds = slider.getLocalBounds();
        layout.sliderBounds = slider.getLocalBounds();
        return layout;
    }

    juce::Label* createSliderTextBox (juce::Slider& slider) override
    {
        auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
        label->setJustificationType (juce::Justification::centredRight);
        label->setFont (ui::FontLibrary::getInstance()->getFont ("TuningSliderCent"));
        label->setBorderSize (juce::BorderSize<int> (0, 1, 0, 3));
        label->setMinimumHorizontalScale (0.6f);
        return label;
    }

    void drawLinearSlider (juce::Graphics& g, int x, int y, int w, int h, float, float, float,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override
    {
        const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
        const auto area = juce::Rectangle<int> (x, y, w, h).toFloat();
        const auto proportion = (float) slider.valueToProportionOfLength (slider.getValue());
        if (style == juce::Slider::LinearBarVertical)
        {
            // Notes: a bar growing from the bottom.
            g.setColour (colour.withAlpha (0.16f));
            g.fillRect (area.withTop (area.getBottom() - area.getHeight() * proportion));
        }
        else
        {
            // Cents: a bar from the zero line towards the value.
            const auto zero = (float) slider.valueToProportionOfLength (0.0);
            const auto top = area.getBottom() - area.getHeight() * juce::jmax (zero, proportion);
            const auto bottom = area.getBottom() - area.getHeight() * juce::jmin (zero, proportion);
            g.setColour (colour.withAlpha (0.16f));
            g.fillRect (area.withTop (top).withBottom (juce::jmax (bottom, top + 1.0f)));
        }
    }
};

Slider::Slider()
    : boxLookAndFeel (std::make_unique<BoxLookAndFeel>())
{
    setLookAndFeel (boxLookAndFeel.get());
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 20);
    setSliderSnapsToMousePosition (false);
    setMouseDragSensitivity (200);
    setScrollWheelEnabled (false);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xFF808080));
    setTextColour (juce::Colour (0xFF000000));
    setMode (Mode::cents);
}

Slider::~Slider() { setLookAndFeel (nullptr); }

void Slider::setMode (Mode newMode)
{
    mode = newMode;
    switch (mode)
    {
        case Mode::cents:
            setRange (-50.0, 49.0, 1.0);
            break;
        case Mode::scaleNote:
            setRange (0.0, 127.0, 1.0);
            break;
        case Mode::octaveNote:
            setRange (-12.0, 23.0, 1.0);
            break;
    }
    updateText();
}

void Slider::setTextColour (juce::Colour colour)
{
    setColour (juce::Slider::textBoxTextColourId, colour);
    setColour (juce::Slider::textBoxOutlineColourId, colour);
    // The text box copies the colours when it is made.
    lookAndFeelChanged();
}

juce::String Slider::textForValue (Mode mode, int value)
{
    switch (mode)
    {
        case Mode::cents:
            return juce::String (value);
        case Mode::scaleNote:
        {
            const int v = juce::jlimit (0, 127, value);
            return juce::String (noteNames[v % 12]) + juce::String (v / 12 - 1);
        }
        case Mode::octaveNote:
        {
            const int v = juce::jlimit (-12, 23, value);
            const char* suffix = v < 0 ? "-" : (v < 12 ? " " : "+");
            return juce::String (noteNames[pitchClassOf (v)]) + suffix;
        }
    }
    return {};
}

std::optional<int> Slider::valueForText (Mode mode, const juce::String& text)
{
    if (mode == Mode::cents)
    {
        const auto trimmed = text.trim();
        if (!trimmed.containsAnyOf ("0123456789"))
            return std::nullopt;
        return juce::jlimit (-50, 49, trimmed.getIntValue());
    }

    int pitchClass = -1;
    bool sharp = false, minus = false, plus = false;
    juce::int64 octave = 0;
    for (auto c : text)
    {
        const auto upper = juce::CharacterFunctions::toUpperCase (c);
        if (pitchClass < 0 && upper >= 'A' && upper <= 'G')
        {
            static const int classes[] = { 9, 11, 0, 2, 4, 5, 7 }; // A .. G
            pitchClass = classes[upper - 'A'];
        }
        else if (c == '#')
            sharp = true;
        else if (c == '-' && !plus)
            minus = true;
        else if (c == '+' && !minus)
            plus = true;
        else if (c >= '0' && c <= '9')
            octave = juce::jmin ((juce::int64) 1000, octave * 10 + (c - '0'));
    }
    // A text without a note letter is no note: the value stays as it was.
    if (pitchClass < 0)
        return std::nullopt;
    // Only C, D, F, G and A have a sharp of their own.
    if (sharp && pitchClass != 4 && pitchClass != 11)
        ++pitchClass;

    if (mode == Mode::scaleNote)
    {
        const auto signedOctave = minus ? -octave : octave;
        return (int) juce::jlimit ((juce::int64) 0, (juce::int64) 127, (signedOctave + 1) * 12 + pitchClass);
    }
    return juce::jlimit (-12, 23, pitchClass + (plus ? 12 : 0) - (minus ? 12 : 0));
}

juce::String Slider::getTextFromValue (double value) { return textForValue (mode, juce::roundToInt (value)); }

double Slider::getValueFromText (const juce::String& text)
{
    if (auto value = valueForText (mode, text))
        return (double) *value;
    return getValue();
}

void Slider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();
    // The text box covers the whole slider, so it hands its drags on to the slider (the
    // framework does this itself only for bar sliders).
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->removeMouseListener (this);
            label->addMouseListener (this, false);
            label->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        }
}

void Slider::startedDragging() { valueAtGestureStart = getValue(); }
} // namespace TuningEditor
