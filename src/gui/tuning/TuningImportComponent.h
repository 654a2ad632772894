#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The Scala import panel: imports a keyboard map or a scale into the tuning at the
// selected tuning position through the file flows of the import commands, names that
// tuning ("User Scale 3"), shows the name of the keyboard map in use and lets the user
// drop it. "Close" ends with 1.
class TuningImportComponent : public juce::Component, public juce::Button::Listener
{
public:
    TuningImportComponent();
    ~TuningImportComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    // Shows the name of the keyboard map that the next scale import will use.
    void refreshMapLabel();

    // The tuning an import overwrites, as the program list names it.
    static juce::String targetName();

    juce::Label& getTargetLabel() { return targetLabel; }
    juce::Label& getMapNameLabel() { return mapName; }
    juce::TextButton& getMapImportButton() { return mapImportButton; }
    juce::TextButton& getMapClearButton() { return mapClearButton; }
    juce::TextButton& getScalaImportButton() { return scalaImportButton; }
    juce::TextButton& getCloseButton() { return closeButton; }

private:
    // Runs a file flow from inside this dialog. The dialog holds the modal flag, which
    // would refuse the flow's chooser and its error alert; the flag is handed over for
    // the length of the flow and taken back afterwards.
    static void runNestedFlow (const std::function<void()>& flow);

    DefaultLookAndFeel lookAndFeel;
    juce::Label targetLabel, mapLabel, mapName, scalaLabel;
    juce::TextButton mapImportButton, mapClearButton, scalaImportButton, closeButton;
    DialogKeys keys{ *this, closeButton };
};
} // namespace v58314_ui
