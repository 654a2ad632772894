#pragma once

#include "gui/favorites/FavoriteDisplayComponent.h"

#include <array>
#include <memory>

// The favorites panel: sixteen tiles, bank 0 on the upper row and bank 1 below.
class FavoriteEditComponent : public juce::Component
{
public:
    FavoriteEditComponent();

    // Tile index 0..15: bank 0 slots 0..7, then bank 1.
    FavoriteDisplayComponent& getTile (int index) { return *tiles[(size_t) juce::jlimit (0, 15, index)]; }

    void resized() override;

private:
    std::array<std::unique_ptr<FavoriteDisplayComponent>, 16> tiles;
    juce::Label lowerBankLabel, upperBankLabel, titleLabel;
};
