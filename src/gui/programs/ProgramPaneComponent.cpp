#include "gui/programs/ProgramPaneComponent.h"

ProgramPaneComponent::ProgramPaneComponent()
{
    addAndMakeVisible (rightPane);
    addAndMakeVisible (leftPane);
    setSize (790, 400);
}

void ProgramPaneComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF111111)); }

void ProgramPaneComponent::resized()
{
    leftPane.setBounds (0, 0, getWidth(), juce::jmax (0, getHeight() - 207));
    rightPane.setBounds (0, getHeight() - 200, getWidth(), 200);
}
