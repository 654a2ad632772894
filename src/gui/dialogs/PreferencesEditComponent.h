#pragma once

#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The preferences dialog: MIDI port selection (automatic, or two ports chosen by
// name), automatic receive, write warnings and the list font size. OK stores and
// applies everything and ends with 1; Cancel puts the list row height back and ends with 0.
class PreferencesEditComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::ComboBox::Listener,
                                 public juce::Slider::Listener
{
public:
    // The list row heights of the five font size positions.
    static constexpr int rowHeights[5] = { 20, 25, 30, 35, 40 };
    // The first position whose row height is at least the given one (4 when none is).
    static int positionForRowHeight (int rowHeight);

    PreferencesEditComponent();
    ~PreferencesEditComponent() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;

    juce::ToggleButton& getManualToggle() { return manualToggle; }
    juce::ToggleButton& getAutoReceiveToggle() { return autoReceiveToggle; }
    juce::ToggleButton& getWarnToggle() { return warnToggle; }
    juce::ToggleButton& getBackupToggle() { return backupToggle; }
    juce::ToggleButton& getVerifyToggle() { return verifyToggle; }
    juce::ComboBox& getKeepBox() { return keepBox; }
    // The numbers of backups the keep box offers.
    static constexpr int keepCounts[] = { 10, 25, 50, 100, 250 };
    juce::ComboBox& getInputBox() { return inputBox; }
    juce::ComboBox& getOutputBox() { return outputBox; }
    juce::Slider& getFontSizeSlider() { return fontSizeSlider; }
    juce::Label& getFontSizeValueLabel() { return fontSizeValue; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }

private:
    void updatePortBoxes();
    void showFontSizeValue();
    void end (int result);

    DefaultLookAndFeel lookAndFeel;
    juce::GroupComponent portGroup, otherGroup, writeGroup;
    juce::ToggleButton manualToggle, autoReceiveToggle, warnToggle, backupToggle, verifyToggle;
    juce::Label keepLabel;
    juce::ComboBox keepBox;
    juce::Label inputLabel, outputLabel, fontSizeLabel, fontSizeValue;
    juce::ComboBox inputBox, outputBox;
    juce::Slider fontSizeSlider;
    juce::TextButton okButton, cancelButton;
    DialogKeys keys{ *this, okButton };
    int rowHeightWhenOpened = 0;
};
} // namespace v58314_ui
