#include "gui/dialogs/WriteUserDataWarningComponent.h"

#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
WriteUserDataWarningComponent::WriteUserDataWarningComponent()
{
    setLookAndFeel (&lookAndFeel);
    // The four lines are one paragraph; each English line ends in its own blank.
    message.setText (translate ("WriteUserDataWarningDialogLine1") + translate ("WriteUserDataWarningDialogLine2") +
                         translate ("WriteUserDataWarningDialogLine3") + translate ("WriteUserDataWarningDialogLine4"),
                     juce::dontSendNotification);
    message.setFont (ui::FontLibrary::getInstance()->getFont ("DialogText"));
    message.setJustificationType (juce::Justification::topLeft);
    message.setMinimumHorizontalScale (1.0f);
    // The whole box holds text: seven lines of the label style, which the longer
    // Japanese paragraph needs.
    message.setBorderSize ({});
    message.setBounds (16, 16, 504, 112);
    addAndMakeVisible (message);

    dontShow.setButtonText (translate ("WriteUserDataWarningDialogDontConfirmNext"));
    dontShow.setToggleState (false, juce::dontSendNotification);
    dontShow.setBounds (17, 139, 256, 24);
    addAndMakeVisible (dontShow);

    confirmButton.setButtonText (translate ("WriteUserDataWarningDialogOk"));
    confirmButton.setBounds (318, 139, 127, 24);
    cancelButton.setButtonText (translate ("CommonCancel"));
    cancelButton.setBounds (453, 139, 72, 24);
    for (auto* b : { &confirmButton, &cancelButton })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }
    setSize (541, 179);
}

WriteUserDataWarningComponent::~WriteUserDataWarningComponent() { setLookAndFeel (nullptr); }

void WriteUserDataWarningComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void WriteUserDataWarningComponent::buttonClicked (juce::Button* button)
{
    int result = 0;
    if (button == &confirmButton)
    {
        v58314_preferences::PreferencesData::getInstance()->setBool ("WarnBeforeWriting", !dontShow.getToggleState());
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
