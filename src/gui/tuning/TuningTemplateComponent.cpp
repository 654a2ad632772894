#include "gui/tuning/TuningTemplateComponent.h"

#include "base/Broadcasters.h"
#include "base/CVTXResource.h"
#include "data/CurrentItems.h"
#include "data/ParameterDescriptor.h"
#include "data/SelectedTuning.h"
#include "data/TuneData.h"

namespace v58314_ui
{
TuningTemplateComponent::TuningTemplateComponent()
{
    setLookAndFeel (&lookAndFeel);

    // The built-in tunings by their microtuning names, ids 1..20 for templates 0..19.
    for (int t = 0; t < v58314_data::TuningTemplates::count; ++t)
        templateBox.addItem (v58314_data::ProgramParameters::getMicrotuningText (t), t + 1);
    templateBox.setBounds (32, 24, 356, 24);
    // Nothing is chosen until the user picks: a hint says what to do, and the arrow is
    // as light as the text so the box reads as a drop-down on the dark dialog.
    templateBox.setTextWhenNothingSelected (translate ("TuningTemplateHint"));
    templateBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFD3D3D3));
    templateBox.addListener (this);
    addAndMakeVisible (templateBox);

    okButton.setButtonText ("OK");
    okButton.setBounds (310, 64, 78, 24);
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    // Wide enough for the dialog's title in every language.
    setSize (420, 100);
}

TuningTemplateComponent::~TuningTemplateComponent() { setLookAndFeel (nullptr); }

void TuningTemplateComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void TuningTemplateComponent::applyTemplate (int index)
{
    // Both operations log an index outside 0..19 and leave the working copy alone.
    if (v58314_data::SelectedTuning::slot().isOctave())
        v58314_data::CurrentTuneOctData::getInstance()->loadTemplate (index);
    else
        v58314_data::CurrentTuneScaleData::getInstance()->loadTemplate (index);
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

void TuningTemplateComponent::comboBoxChanged (juce::ComboBox*)
{
    if (templateBox.getSelectedId() > 0)
        applyTemplate (templateBox.getSelectedId() - 1);
}

void TuningTemplateComponent::buttonClicked (juce::Button*)
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (1);
}
} // namespace v58314_ui
