#include "gui/programs/SortProgramsComponent.h"

#include "base/CVTXResource.h"

namespace v58314_ui
{
using Key = v58314_data::ProgramSorter::Key;

SortProgramsComponent::SortProgramsComponent (Choice& c, bool canSortSelection)
    : choice (c)
{
    setLookAndFeel (&lookAndFeel);

    keyLabel.setText (translate ("SortKeyLabel"), juce::dontSendNotification);
    addAndMakeVisible (keyLabel);
    const char* keyNames[] = { "SortKeyName", "SortKeyVoiceMode", "SortKeyWave", "SortKeyMicrotuning" };
    for (int i = 0; i < 4; ++i)
        keyBox.addItem (translate (keyNames[i]), i + 1);
    keyBox.setSelectedId ((int) choice.key + 1, juce::dontSendNotification);
    addAndMakeVisible (keyBox);

    ascendingButton.setButtonText (translate ("SortAscending"));
    descendingButton.setButtonText (translate ("SortDescending"));
    for (auto* b : { &ascendingButton, &descendingButton })
    {
        b->setRadioGroupId (1);
        addAndMakeVisible (b);
    }
    (choice.descending ? descendingButton : ascendingButton).setToggleState (true, juce::dontSendNotification);

    selectedOnlyButton.setButtonText (translate ("SortSelectedOnly"));
    selectedOnlyButton.setToggleState (canSortSelection && choice.selectedOnly, juce::dontSendNotification);
    selectedOnlyButton.setEnabled (canSortSelection);
    addAndMakeVisible (selectedOnlyButton);

    okButton.setButtonText (translate ("CommonOK"));
    cancelButton.setButtonText (translate ("CommonCancel"));
    okButton.onClick = [this]
    {
        choice.key = (Key) juce::jlimit (0, 3, keyBox.getSelectedId() - 1);
        choice.descending = descendingButton.getToggleState();
        choice.selectedOnly = selectedOnlyButton.isEnabled() && selectedOnlyButton.getToggleState();
        end (1);
    };
    cancelButton.onClick = [this] { end (0); };
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    setSize (380, 186);
}

SortProgramsComponent::~SortProgramsComponent() { setLookAndFeel (nullptr); }

void SortProgramsComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void SortProgramsComponent::resized()
{
    keyLabel.setBounds (16, 16, 134, 24);
    keyBox.setBounds (152, 16, 212, 24);
    ascendingButton.setBounds (148, 50, 100, 24);
    descendingButton.setBounds (252, 50, 116, 24);
    selectedOnlyButton.setBounds (148, 84, 220, 24);
    okButton.setBounds (getWidth() - 200, getHeight() - 40, 88, 24);
    cancelButton.setBounds (getWidth() - 104, getHeight() - 40, 88, 24);
}

void SortProgramsComponent::end (int result)
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}
} // namespace v58314_ui
