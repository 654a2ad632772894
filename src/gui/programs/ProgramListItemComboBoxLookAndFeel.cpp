/*
 * Writes the menu colours once, at construction, while the box font is looked up by its key each
 * time a combo box asks for it; the menu font is not overridden here, so it stays that of
 * LookAndFeel_V3.
 */
#include "gui/programs/ProgramListItemComboBoxLookAndFeel.h"

#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    using juce::PopupMenu;
    setColour (PopupMenu::backgroundColourId, juce::Colour (0xFF333333));
    setColour (PopupMenu::textColourId, juce::Colour (0xFFD3D3D3));
    setColour (PopupMenu::headerTextColourId, juce::Colour (0xFFD3D3D3));
    setColour (PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF666666));
    setColour (PopupMenu::highlightedTextColourId, juce::Colour (0xFFFFFFFF));
}

juce::Font ProgramListItemComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ui::FontLibrary::getInstance()->getFont ("ProgramListScaleSet");
}
} // namespace v58314_ui
