#include "gui/window/ProgramNameDisplayComponent.h"

#include "gui/look/FontLibrary.h"

ProgramNameDisplayComponent::ProgramNameDisplayComponent() { setSize (200, 40); }

juce::String ProgramNameDisplayComponent::pad (const juce::String& text)
{
    const int n = (int) (8.0 - (double) text.length() / 2.0);
    return n > 0 ? juce::String::repeatedString (" ", n) + text : text;
}

void ProgramNameDisplayComponent::setText (const juce::String& first, const juce::String& second)
{
    line1 = pad (first);
    line2 = pad (second);
    repaint();
}

void ProgramNameDisplayComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (ui::FontLibrary::getInstance()->getFont ("HeaderProgDisplay"));
    g.drawText (line1, 0, 0, 192, 18, juce::Justification::centred, true);
    g.drawText (line2, 0, 18, 192, 18, juce::Justification::centred, true);
}
