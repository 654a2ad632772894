#include "gui/presets/PresetDataItem.h"

#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "gui/look/FontLibrary.h"
#include "gui/presets/PresetListComponent.h"

namespace v58314_ui
{
PresetDataItem::PresetDataItem (int preset, int program)
    : presetIndex (preset)
    , programNumber (program)
{
}

juce::String PresetDataItem::getUniqueName() const
{
    return "Preset:" + juce::String (presetIndex) + "-" + juce::String (programNumber);
}

// The same height as the preset rows, so the list font (0.6 of it) always fits.
int PresetDataItem::getItemHeight() const { return PresetListComponent::getRowHeight(); }

juce::String PresetDataItem::getText() const
{
    // A number outside the preset's programs reports itself and shows the fallback program.
    const auto& program =
        v58314_data::DataCenter::getInstance()->getPresetLibrary().getPreset (presetIndex).getProgram (programNumber);
    return juce::String::formatted ("[%03d] ", programNumber + 1) + program.getName();
}

void PresetDataItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (juce::Colour (0xFF333333));
    g.setColour (juce::Colour (0xFFD3D3D3));
    g.setFont (ui::FontLibrary::getInstance()->getFont ("PresetListItemProgram"));
    g.drawText (getText(), 5, 0, width - 5, height, juce::Justification::centredLeft, true);
}

void PresetDataItem::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected)
        v58314_data::CurrentProgramData::getInstance()->setPresetProgram (presetIndex, programNumber);
}

juce::var PresetDataItem::getDragSourceDescription()
{
    auto* owner = getOwnerView();
    return owner != nullptr ? PresetListComponent::createDragDescription (*owner) : juce::var();
}
} // namespace v58314_ui
