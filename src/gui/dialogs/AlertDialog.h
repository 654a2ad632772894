#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// Content of the general alert: a read-only message and up to three buttons.
// Button A ends the dialog with 1, B with 2, C with 0.
class AlertDialogComponent : public juce::Component, public juce::Button::Listener
{
public:
    enum Type
    {
        typeOk = 0,
        typeOkCancel = 1,
        typeYesNoCancel = 2
    };

    AlertDialogComponent (int type, const juce::String& message, const juce::String& textA = {},
                          const juce::String& textB = {}, const juce::String& textC = {});
    ~AlertDialogComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    juce::TextButton& getButtonA() { return buttonA; }
    juce::TextButton& getButtonB() { return buttonB; }
    juce::TextButton& getButtonC() { return buttonC; }
    const juce::TextEditor& getMessageEditor() const { return messageEditor; }

private:
    void layOut();

    DefaultLookAndFeel lookAndFeel;
    int type;
    juce::String message;
    juce::TextEditor messageEditor{ "message" };
    juce::TextButton buttonA, buttonB, buttonC;
    DialogKeys keys{ *this, buttonA };
};

// The alert functions. Each is refused (nothing shown, the negative answer returned)
// while another of our modal dialogs is showing.
struct AlertDialog
{
    static void showMessage (const juce::String& title, const juce::String& message);
    // True only when the dialog ended with OK.
    static bool showOkCancel (const juce::String& title, const juce::String& message);
    // 1 Yes, 2 No, 0 Cancel or closed (and 0 when not shown).
    static int showYesNoCancel (const juce::String& title, const juce::String& message);
    // The same three answers with buttons named for the question.
    static int showChoice (const juce::String& title, const juce::String& message, const juce::String& textA,
                           const juce::String& textB, const juce::String& textC);

    // Runs a content component in a modal dialog window with the given title and
    // returns its modal result; 0 when closed by the close button or Escape.
    static int runModal (const juce::String& title, juce::Component* content);
};
} // namespace v58314_ui
