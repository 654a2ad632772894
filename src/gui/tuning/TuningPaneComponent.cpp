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

void TuningPaneComponent::resized()
{
    // In the middle of whatever width the page has (the tabs' content is narrower than the
    // window's first design), never pushed off its left edge.
    const int x = juce::jmax (0, (getWidth() - TuningEditComponent::width) / 2);
    editor.setBounds (x, 0, TuningEditComponent::width, getHeight());
}
