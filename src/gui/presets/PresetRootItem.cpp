#include "gui/presets/PresetRootItem.h"

#include "data/DataCenter.h"
#include "gui/look/FontLibrary.h"
#include "gui/presets/PresetListComponent.h"

namespace v58314_ui
{
PresetRootItem::PresetRootItem (int index)
    : presetIndex (index)
{
}

juce::String PresetRootItem::getPresetName() const
{
    return v58314_data::DataCenter::getInstance()->getPresetLibrary().getPreset (presetIndex).getInformation().name;
}

juce::String PresetRootItem::getUniqueName() const { return getPresetName(); }

int PresetRootItem::getItemHeight() const { return PresetListComponent::getRowHeight(); }

void PresetRootItem::paintItem (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xFFD3D3D3));
    g.setFont (ui::FontLibrary::getInstance()->getFont ("PresetListItemProgram"));
    g.drawText (getPresetName(), 5, 0, width - 5, height, juce::Justification::centredLeft, true);
}

// Dragging a branch carries the selected leaves, as dragging one of them would.
juce::var PresetRootItem::getDragSourceDescription()
{
    auto* owner = getOwnerView();
    return owner != nullptr ? PresetListComponent::createDragDescription (*owner) : juce::var();
}
} // namespace v58314_ui
