#include "gui/tuning/KbdDisplayComponent.h"

#include "gui/look/Artwork.h"

KbdDisplayComponent::KbdDisplayComponent (int index)
    : octaveIndex (index)
{
    setSize (width, height);
}

void KbdDisplayComponent::setHighlighted (bool shouldBeHighlighted)
{
    if (highlighted == shouldBeHighlighted)
        return;
    highlighted = shouldBeHighlighted;
    repaint();
}

void KbdDisplayComponent::paint (juce::Graphics& g)
{
    // The eleven strips share one picture rendered for the display's pixel scale.
    static juce::Image cached;
    static float cachedScale = 0.0f;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (cached.isNull() || scale != cachedScale)
    {
        cached = v58314_ui::Artwork::createImage ("tuning_kbd_strip_svg", width, height, scale);
        cachedScale = scale;
    }
    g.drawImage (cached, getLocalBounds().toFloat());
    if (highlighted)
        g.fillAll (juce::Colour (0x60FFFFFF));
}

void KbdDisplayComponent::mouseDown (const juce::MouseEvent&)
{
    if (listener != nullptr)
        listener->kbdDisplayClicked (octaveIndex);
}
