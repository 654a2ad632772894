/*
 * Builds the dialog body from a Layout that a derived class supplies, then turns a button click
 * into the result of the surrounding modal dialog. The labels and buttons are owned here and
 * placed at fixed bounds. A confirming click stores the preference first and then ends the dialog,
 * while Cancel leaves the preference alone.
 */
#include "gui/dialogs/WriteConfirmationComponent.h"

#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
WriteConfirmationComponent::WriteConfirmationComponent (const Layout& layout)
{
    setLookAndFeel (&lookAndFeel);
    const auto font = ui::FontLibrary::getInstance()->getFont ("DialogText");
    for (auto& m : layout.messages)
    {
        auto* label = messages.add (new juce::Label());
        label->setText (m.text, juce::dontSendNotification);
        label->setFont (font);
        label->setBounds (m.bounds);
        addAndMakeVisible (label);
    }

    dontConfirm.setButtonText (layout.dontConfirmText);
    dontConfirm.setToggleState (false, juce::dontSendNotification);
    dontConfirm.setBounds (layout.dontConfirmBounds);
    addAndMakeVisible (dontConfirm);

    confirmButton.setButtonText (layout.confirmText);
    confirmButton.setBounds (layout.confirmBounds);
    cancelButton.setButtonText (translate ("CommonCancel"));
    cancelButton.setBounds (layout.cancelBounds);
    for (auto* b : { &confirmButton, &cancelButton })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }
    setSize (layout.width, layout.height);
}

// The look and feel is a member and dies before the Component base does, so it must be detached
// here first.
WriteConfirmationComponent::~WriteConfirmationComponent() { setLookAndFeel (nullptr); }

void WriteConfirmationComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void WriteConfirmationComponent::buttonClicked (juce::Button* button)
{
    int result = 0;
    if (button == &confirmButton)
    {
        // The flag is the reverse of the tick: ticked stores false, unticked stores true.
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
