#include "gui/tuning/ProgramTuningEditComponent.h"

#include "data/ParameterDescriptor.h"
#include "data/ProgramData.h"

namespace v58314_ui
{
using v58314_data::ProgramTuning;

ProgramTuningEditComponent::ProgramTuningEditComponent (int microtuningByte, int& result)
    : resultIndex (result)
{
    setLookAndFeel (&lookAndFeel);

    // Position p has id p + 1 and the name of the byte it stands for.
    for (int p = 0; p < ProgramTuning::choiceCount; ++p)
        tuningBox.addItem (v58314_data::ProgramParameters::getMicrotuningText (ProgramTuning::choiceToValue (p)),
                           p + 1);
    tuningBox.setSelectedId (ProgramTuning::valueToChoice (microtuningByte) + 1, juce::dontSendNotification);
    tuningBox.setBounds (32, 24, 150, 24);
    addAndMakeVisible (tuningBox);

    okButton.setButtonText ("OK");
    okButton.setBounds (16, 64, 78, 24);
    cancelButton.setButtonText ("Cancel");
    cancelButton.setBounds (112, 64, 78, 24);
    for (auto* b : { &okButton, &cancelButton })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }

    setSize (206, 100);
}

ProgramTuningEditComponent::~ProgramTuningEditComponent() { setLookAndFeel (nullptr); }

void ProgramTuningEditComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colours::white); }

void ProgramTuningEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        resultIndex = tuningBox.getSelectedId() - 1;
        end (1);
    }
    else
    {
        end (0);
    }
}

void ProgramTuningEditComponent::end (int result)
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}
} // namespace v58314_ui
