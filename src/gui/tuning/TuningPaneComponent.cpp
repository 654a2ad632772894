#include "gui/tuning/TuningPaneComponent.h"

TuningPaneComponent::TuningPaneComponent()
{
    addAndMakeVisible (editor);
    TuningPanePageModel::getInstance()->addListener (this);
    setSize (940, 450);
}

TuningPaneComponent::~TuningPaneComponent()
{
    if (auto* model = TuningPanePageModel::getInstanceWithoutCreating())
        model->removeListener (this);
}

void TuningPaneComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF0C0C0C)); }

void TuningPaneComponent::resized() { editor.setBounds (75, 0, TuningEditComponent::width, getHeight()); }
