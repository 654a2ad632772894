#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace v58314_ui
{
// The body of the dialogs asked before something is written to the synthesizer: message
// labels, a "do not ask again" toggle, a confirm and a cancel button on a dark
// background. Confirming stores "WarnBeforeWriting" = not the tick and ends the dialog
// with 1; Cancel ends it with 0 and changes nothing. The kinds of warning give their
// texts and places.
class WriteConfirmationComponent : public juce::Component, public juce::Button::Listener
{
public:
    ~WriteConfirmationComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    juce::ToggleButton& getDontConfirmToggle() { return dontConfirm; }
    juce::TextButton& getConfirmButton() { return confirmButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::Label& getMessage (int n) { return *messages[n]; }

protected:
    struct Message
    {
        juce::String text;
        juce::Rectangle<int> bounds;
    };
    struct Layout
    {
        std::vector<Message> messages; // drawn in the font "DialogText"
        juce::String dontConfirmText;
        juce::Rectangle<int> dontConfirmBounds;
        juce::String confirmText;
        juce::Rectangle<int> confirmBounds, cancelBounds;
        int width = 0, height = 0;
    };
    explicit WriteConfirmationComponent (const Layout& layout);

private:
    DefaultLookAndFeel lookAndFeel;
    juce::OwnedArray<juce::Label> messages;
    juce::ToggleButton dontConfirm;
    juce::TextButton confirmButton, cancelButton;
    DialogKeys keys{ *this, confirmButton };
};
} // namespace v58314_ui
