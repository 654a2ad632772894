#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The tuning template chooser. Picking a template loads it at once into the working
// tuning of the selected tuning position (an octave template for a user octave, a
// scale template for a user scale) and tells the views; "OK" ends the dialog with 1.
class TuningTemplateComponent : public juce::Component, public juce::ComboBox::Listener, public juce::Button::Listener
{
public:
    TuningTemplateComponent();
    ~TuningTemplateComponent() override;

    void paint (juce::Graphics&) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    // Loads template index (0..19) into the working tuning of the selected position;
    // any other index is logged and changes nothing.
    static void applyTemplate (int index);

    juce::ComboBox& getTemplateBox() { return templateBox; }
    juce::TextButton& getOkButton() { return okButton; }

private:
    DefaultLookAndFeel lookAndFeel;
    juce::ComboBox templateBox;
    juce::TextButton okButton;
    DialogKeys keys{ *this, okButton };
};
} // namespace v58314_ui
