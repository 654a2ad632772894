#include "gui/dialogs/WriteWarningComponent.h"

#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
WriteWarningComponent::WriteWarningComponent()
{
    setLookAndFeel (&lookAndFeel);
    const auto font = ui::FontLibrary::getInstance()->getFont ("DialogText");
    line1.setText (translate ("WriteWarningDialogLine1"), juce::dontSendNotification);
    line2.setText (translate ("WriteWarningDialogLine2"), juce::dontSendNotification);
    for (auto* label : { &line1, &line2 })
    {
        label->setFont (font);
        addAndMakeVisible (label);
    }
    line1.setBounds (16, 16, 424, 16);
    line2.setBounds (16, 40, 424, 16);

    dontConfirm.setButtonText (translate ("WriteWarningDialogDontConfirmNext"));
    dontConfirm.setToggleState (false, juce::dontSendNotification);
    dontConfirm.setBounds (16, 72, 256, 24);
    addAndMakeVisible (dontConfirm);

    okButton.setButtonText (translate ("CommonOK"));
    okButton.setBounds (288, 72, 72, 24);
    cancelButton.setButtonText (translate ("CommonCancel"));
    cancelButton.setBounds (368, 72, 72, 24);
    for (auto* b : { &okButton, &cancelButton })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }
    setSize (456, 112);
}

WriteWarningComponent::~WriteWarningComponent() { setLookAndFeel (nullptr); }

void WriteWarningComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void WriteWarningComponent::buttonClicked (juce::Button* button)
{
    int result = 0;
    if (button == &okButton)
    {
        v58314_preferences::PreferencesData::getInstance()->setBool ("WarnBeforeWriting",
                                                                     !dontConfirm.getToggleState());
        result = 1;
    }
    else if (button != &cancelButton)
    {
        return;
    }
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}
} // namespace v58314_ui
