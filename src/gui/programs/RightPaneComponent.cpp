#include "gui/programs/RightPaneComponent.h"

#include "gui/look/Artwork.h"

namespace
{
// The texture is 2160 x 1400 and is laid at half size.
constexpr int tileWidth = 1080;
constexpr int tileHeight = 700;
} // namespace

RightPaneComponent::RightPaneComponent()
    : background (v58314_ui::Artwork::createDrawable (v58314_ui::Artwork::paneBackground))
{
    viewport.setScrollBarsShown (false, false);
    favorites = new FavoriteEditComponent();
    viewport.setViewedComponent (favorites, true);
    addAndMakeVisible (viewport);
    setSize (1100, 200);
}

void RightPaneComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF111111));
    if (background == nullptr)
        return;

    const float scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (tile.isNull() || scale != tileScale)
    {
        tileScale = scale;
        tile = juce::Image (juce::Image::RGB, juce::roundToInt (tileWidth * scale),
                            juce::roundToInt (tileHeight * scale), true);
        juce::Graphics tg (tile);
        background->drawWithin (tg, tile.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    for (int y = 0; y < getHeight(); y += tileHeight)
        for (int x = 0; x < getWidth(); x += tileWidth)
            g.drawImage (tile, x, y, tileWidth, tileHeight, 0, 0, tile.getWidth(), tile.getHeight());
}

void RightPaneComponent::resized() { viewport.setBounds (getLocalBounds()); }
