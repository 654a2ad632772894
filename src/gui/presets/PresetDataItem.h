#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// One program of an installed preset in the preset tree: "[005] name". Selecting it
// makes that preset program the current program.
class PresetDataItem : public juce::TreeViewItem
{
public:
    PresetDataItem (int presetIndex, int programNumber);

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    void paintItem (juce::Graphics&, int width, int height) override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::var getDragSourceDescription() override;

    int getPresetIndex() const { return presetIndex; }
    int getProgramNumber() const { return programNumber; }
    // What the row shows: the number from 1, then the program's name.
    juce::String getText() const;

private:
    int presetIndex, programNumber;
};
} // namespace v58314_ui
