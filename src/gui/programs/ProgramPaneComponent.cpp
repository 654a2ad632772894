#include "gui/programs/ProgramPaneComponent.h"

#include "gui/menu/ApplicationMenuManager.h"
#include "gui/window/FileDropRouter.h"

ProgramPaneComponent::ProgramPaneComponent()
{
    addAndMakeVisible (rightPane);
    addAndMakeVisible (leftPane);
    setSize (790, 400);
}

juce::ApplicationCommandTarget* ProgramPaneComponent::getNextCommandTarget()
{
    return &v58314_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
}

bool ProgramPaneComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    return v58314_ui::FileDropRouter::isInterestedInFiles (files);
}

void ProgramPaneComponent::filesDropped (const juce::StringArray& files, int, int)
{
    v58314_ui::FileDropRouter::filesDropped (files);
}

void ProgramPaneComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF111111)); }

void ProgramPaneComponent::resized()
{
    leftPane.setBounds (0, 0, getWidth(), juce::jmax (0, getHeight() - 207));
    rightPane.setBounds (0, getHeight() - 200, getWidth(), 200);
}
