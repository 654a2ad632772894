#include "gui/programs/ProgramListItemComponentWrapper.h"

#include "gui/look/FontLibrary.h"

namespace
{
const juce::Colour lightGrey (0xFFD3D3D3);
const juce::Colour white (0xFFFFFFFF);
} // namespace

ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF333333));
    setColour (juce::PopupMenu::textColourId, lightGrey);
    setColour (juce::PopupMenu::headerTextColourId, lightGrey);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF666666));
    setColour (juce::PopupMenu::highlightedTextColourId, white);
}

juce::Font ProgramListItemComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ui::FontLibrary::getInstance()->getFont ("ProgramListScaleSet");
}

juce::Font ProgramListItemComboBoxLookAndFeel::getPopupMenuFont()
{
    return ui::FontLibrary::getInstance()->getFont ("ProgramListScaleSet");
}

ProgramListItemLabel::ProgramListItemLabel (ProgramListItemMouseListenerHolder& listeners)
    : mouseListeners (listeners)
{
    setEditable (false, true, true);
    setJustificationType (juce::Justification::centredLeft);
}

void ProgramListItemLabel::mouseDown (const juce::MouseEvent& e)
{
    mouseListeners.mouseDown (row, e.getEventRelativeTo (this));
    juce::Label::mouseDown (e);
}

void ProgramListItemLabel::mouseDrag (const juce::MouseEvent& e)
{
    mouseListeners.mouseDrag (row, e.getEventRelativeTo (this));
    juce::Label::mouseDrag (e);
}

void ProgramListItemLabel::mouseUp (const juce::MouseEvent& e)
{
    mouseListeners.mouseUp (row, e.getEventRelativeTo (this));
    juce::Label::mouseUp (e);
}

juce::TextEditor* ProgramListItemLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setColour (juce::TextEditor::textColourId, white);
    editor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF555555));
    editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    editor->applyColourToAllText (white);
    return editor;
}

ProgramListItemComboBox::ProgramListItemComboBox (ProgramListItemMouseListenerHolder& listeners)
    : mouseListeners (listeners)
{
    setLookAndFeel (&lookAndFeel);
    addItemList (getItemNames(), 1);
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::buttonColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::arrowColourId, lightGrey);
    setColour (juce::ComboBox::textColourId, lightGrey);
}

ProgramListItemComboBox::~ProgramListItemComboBox() { setLookAndFeel (nullptr); }

void ProgramListItemComboBox::mouseDown (const juce::MouseEvent& e)
{
    mouseListeners.mouseDown (row, e.getEventRelativeTo (this));
    juce::ComboBox::mouseDown (e);
}

void ProgramListItemComboBox::mouseDrag (const juce::MouseEvent& e)
{
    mouseListeners.mouseDrag (row, e.getEventRelativeTo (this));
    juce::ComboBox::mouseDrag (e);
}

void ProgramListItemComboBox::mouseUp (const juce::MouseEvent& e)
{
    mouseListeners.mouseUp (row, e.getEventRelativeTo (this));
    juce::ComboBox::mouseUp (e);
}

const juce::StringArray& ProgramListItemComboBox::getItemNames()
{
    static const juce::StringArray names{ "Equal Tempered",   "Pure Major",    "Pure Minor",    "Pythagorean",
                                          "Werckmeister",     "kirnberger",    "Slendro",       "Pelog",
                                          "Ionian",           "Dorian",        "Aelian",        "Major Pentatonic",
                                          "Minor Pentatonic", "Reverse",       "AFX001",        "AFX002",
                                          "AFX003",           "AFX004",        "AFX005",        "AFX006",
                                          "User Scale 1",     "User Scale 2",  "User Scale 3",  "User Scale 4",
                                          "User Scale 5",     "User Scale 6",  "User Octave 1", "User Octave 2",
                                          "User Octave 3",    "User Octave 4", "User Octave 5", "User Octave 6" };
    return names;
}

int ProgramListItemComboBox::byteToItemId (int value)
{
    if (value >= 0 && value < 20)
        return value + 1;
    if (value >= 128 && value <= 139)
        return value - 107;
    return 1;
}

int ProgramListItemComboBox::itemIdToByte (int itemId) { return itemId <= 20 ? itemId - 1 : itemId + 107; }

ProgramListItemComponentWrapper::ProgramListItemComponentWrapper (ProgramListItemMouseListenerHolder& listeners,
                                                                  int rowHeight)
    : label (listeners)
    , comboBox (listeners)
{
    addChildComponent (label);
    addChildComponent (comboBox);
    setSize (220, juce::jmax (1, rowHeight));
}

void ProgramListItemComponentWrapper::setRow (int newRow, bool isSelected)
{
    row = newRow;
    selected = isSelected;
    label.setRow (row);
    comboBox.setRow (row);
    label.setColour (juce::Label::textColourId, selected ? white : lightGrey);
    comboBox.setColour (juce::ComboBox::textColourId, selected ? white : lightGrey);
}

void ProgramListItemComponentWrapper::showLabel (const juce::String& text, const juce::Font& font)
{
    comboBox.setVisible (false);
    label.setFont (font);
    if (!label.isBeingEdited())
        label.setText (text, juce::dontSendNotification);
    label.setVisible (true);
}

void ProgramListItemComponentWrapper::showComboBox (int itemId)
{
    label.setVisible (false);
    comboBox.setSelectedId (itemId, juce::dontSendNotification);
    comboBox.setVisible (true);
}

void ProgramListItemComponentWrapper::resized()
{
    label.setBounds (getLocalBounds());
    comboBox.setBounds (getLocalBounds());
}
