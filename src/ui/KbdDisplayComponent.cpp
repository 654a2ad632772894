#include "KbdDisplayComponent.h"

#include "Artwork.h"

KbdDisplayComponent::KbdDisplayComponent (int index)
    : octaveIndex (index)
    , strip (v58314_ui::Artwork::createDrawable ("tuning_kbd_strip_svg"))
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
    if (strip != nullptr)
        strip->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    if (highlighted)
        g.fillAll (juce::Colour (0x60FFFFFF));
}

void KbdDisplayComponent::mouseDown (const juce::MouseEvent&)
{
    if (listener != nullptr)
        listener->kbdDisplayClicked (octaveIndex);
}
