#include "gui/look/ProgramListLookAndFeel.h"

namespace v58314_ui
{
namespace
{
const juce::Colour dark (0xFF111111);
} // namespace

void ProgramListLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour (dark);
    g.fillRect (header.getLocalBounds());
}

void ProgramListLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                                    const juce::String& columnName, int, int width, int height, bool,
                                                    bool, int)
{
    // The tables never sort and never highlight a column: just the name.
    g.setColour (juce::Colour (0xFFD3D3D3));
    g.setFont (juce::Font ((float) height * 0.5f, juce::Font::bold));
    g.drawFittedText (columnName, 4, 0, width - 8, height, juce::Justification::centredLeft, 1);
}

void ProgramListLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                                            int height, bool vertical, int thumbStart, int thumbSize, bool, bool)
{
    g.fillAll (dark);

    const float slotIndent = juce::jmin (width, height) > 15 ? 1.0f : 0.0f;
    const float thumbIndent = slotIndent + 1.0f;
    juce::Path slot, thumb;
    float gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;

    if (vertical)
    {
        const float w = (float) width - slotIndent * 2;
        slot.addRoundedRectangle ((float) x + slotIndent, (float) y + slotIndent, w, (float) height - slotIndent * 2,
                                  w * 0.5f);
        const float tw = (float) width - thumbIndent * 2;
        if (thumbSize > 0)
            thumb.addRoundedRectangle ((float) x + thumbIndent, (float) thumbStart + thumbIndent, tw,
                                       (float) thumbSize - thumbIndent * 2, tw * 0.5f);
        gx1 = (float) x;
        gx2 = (float) x + (float) width * 0.7f;
    }
    else
    {
        const float h = (float) height - slotIndent * 2;
        slot.addRoundedRectangle ((float) x + slotIndent, (float) y + slotIndent, (float) width - slotIndent * 2, h,
                                  h * 0.5f);
        const float th = (float) height - thumbIndent * 2;
        if (thumbSize > 0)
            thumb.addRoundedRectangle ((float) thumbStart + thumbIndent, (float) y + thumbIndent,
                                       (float) thumbSize - thumbIndent * 2, th, th * 0.5f);
        gy1 = (float) y;
        gy2 = (float) y + (float) height * 0.7f;
    }

    auto track = dark.overlaidWith (juce::Colour (0x22FFFFFF));
    if (scrollbar.isColourSpecified (juce::ScrollBar::trackColourId) ||
        isColourSpecified (juce::ScrollBar::trackColourId))
        track = scrollbar.findColour (juce::ScrollBar::trackColourId);
    g.setGradientFill (juce::ColourGradient (track, gx1, gy1, track, gx2, gy2, false));
    g.fillPath (slot);

    if (vertical)
    {
        gx1 = (float) x + (float) width * 0.6f;
        gx2 = (float) x + (float) width;
    }
    else
    {
        gy1 = (float) y + (float) height * 0.6f;
        gy2 = (float) y + (float) height;
    }
    g.setGradientFill (
        juce::ColourGradient (juce::Colours::transparentBlack, gx1, gy1, juce::Colour (0x19000000), gx2, gy2, false));
    g.fillPath (slot);

    g.setColour (dark);
    g.fillPath (thumb);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x10000000), gx1, gy1, juce::Colours::transparentBlack, gx2, gy2, false));
    {
        juce::Graphics::ScopedSaveState state (g);
        if (vertical)
            g.reduceClipRegion (x + width / 2, y, width, height);
        else
            g.reduceClipRegion (x, y + height / 2, width, height);
        g.fillPath (thumb);
    }
    g.setColour (juce::Colour (0x4C000000));
    g.strokePath (thumb, juce::PathStrokeType (0.4f));
}

void ProgramListLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar&, int width, int height,
                                                  int direction, bool, bool, bool isButtonDown)
{
    const auto w = (float) width, h = (float) height;
    juce::Path p;
    if (direction == 0)
        p.addTriangle (w * 0.5f, h * 0.2f, w * 0.1f, h * 0.7f, w * 0.9f, h * 0.7f);
    else if (direction == 1)
        p.addTriangle (w * 0.8f, h * 0.5f, w * 0.3f, h * 0.1f, w * 0.3f, h * 0.9f);
    else if (direction == 2)
        p.addTriangle (w * 0.5f, h * 0.8f, w * 0.1f, h * 0.3f, w * 0.9f, h * 0.3f);
    else
        p.addTriangle (w * 0.2f, h * 0.5f, w * 0.7f, h * 0.1f, w * 0.7f, h * 0.9f);

    const juce::Colour face (0xFF333333);
    g.setColour (isButtonDown ? face.contrasting (0.2f) : face);
    g.fillPath (p);
    g.setColour (juce::Colour (0x80888888));
    g.strokePath (p, juce::PathStrokeType (0.5f));
}
} // namespace v58314_ui
