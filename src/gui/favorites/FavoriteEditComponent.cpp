/*
 * Lays out the sixteen favorite tiles in two rows of eight, with fixed labels beside and above
 * them. The constructor makes the tiles, and resized places them.
 */
#include "gui/favorites/FavoriteEditComponent.h"

FavoriteEditComponent::FavoriteEditComponent()
{
    for (int i = 0; i < 16; ++i)
    {
        tiles[(size_t) i] = std::make_unique<FavoriteDisplayComponent> (i / 8, i % 8);
        addAndMakeVisible (*tiles[(size_t) i]);
    }

    auto setUp = [this] (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds)
    {
        label.setText (text, juce::dontSendNotification);
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.setJustificationType (juce::Justification::centredRight);
        label.setBounds (bounds);
        addAndMakeVisible (label);
    };
    setUp (lowerBankLabel, "1 - 8", { 25, 32, 45, 24 });
    setUp (upperBankLabel, "9 - 16", { 25, 76, 45, 24 });
    setUp (titleLabel, "FAVORITES", { 425, -5, 90, 24 });

    // This comes last because it triggers resized, which uses all sixteen tiles.
    setSize (880, 120);
}

void FavoriteEditComponent::resized()
{
    for (int i = 0; i < 16; ++i)
    {
        auto& tile = *tiles[(size_t) i];
        // Tiles are 84 wide, so the columns are 99 apart: tile 9 is column 1 of the lower row, at
        // x 178 and y 70.
        tile.setTopLeftPosition (79 + (i % 8) * (tile.getWidth() + 15), i < 8 ? 22 : 70);
    }
}
