#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The branch of one installed preset in the preset tree, showing the preset's name.
class PresetRootItem : public juce::TreeViewItem
{
public:
    explicit PresetRootItem (int presetIndex);

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    void paintItem (juce::Graphics&, int width, int height) override;
    juce::var getDragSourceDescription() override;

    int getPresetIndex() const { return presetIndex; }
    juce::String getPresetName() const;

private:
    int presetIndex;
};
} // namespace v58314_ui
