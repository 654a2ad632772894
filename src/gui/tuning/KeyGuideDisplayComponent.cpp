#include "gui/tuning/KeyGuideDisplayComponent.h"

#include "gui/tuning/KeyGuideImages.h"

KeyGuideDisplayComponent::KeyGuideDisplayComponent (int keys, int width, int height, HeldTest held)
    : keyCount (keys)
    , cellWidth (width)
    , cellHeight (height)
    , isHeld (std::move (held))
{
    setInterceptsMouseClicks (false, false);
    setSize (cellWidth * ((keyCount + 11) / 12), cellHeight);
}

juce::Rectangle<int> KeyGuideDisplayComponent::getKeyBounds (int key) const
{
    if (!juce::isPositiveAndBelow (key, keyCount))
        return {};
    return { cellWidth * (key / 12), 0, cellWidth, cellHeight };
}

void KeyGuideDisplayComponent::keyChanged (int key)
{
    if (juce::isPositiveAndBelow (key, keyCount))
        repaint (getKeyBounds (key));
}

void KeyGuideDisplayComponent::paint (juce::Graphics& g)
{
    // Lower keys first, as the keys of a cell overlap on one picture.
    const auto clip = g.getClipBounds();
    auto& images = KeyGuideImages::get();
    for (int key = 0; key < keyCount; ++key)
    {
        const auto bounds = getKeyBounds (key);
        if (!bounds.intersects (clip) || !isHeld (key))
            continue;
        // Each picture stays inside its own cell.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (bounds);
        images.draw (g, key % 12, bounds.toFloat());
    }
}
