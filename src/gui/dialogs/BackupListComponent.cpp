#include "gui/dialogs/BackupListComponent.h"

#include "base/CVTXResource.h"

namespace v58314_ui
{
BackupListComponent::BackupListComponent (std::vector<v58314_application::BackupStore::Entry> backups,
                                          std::vector<int> differingCounts, juce::File& chosenFile)
    : entries (std::move (backups))
    , differing (std::move (differingCounts))
    , chosen (chosenFile)
{
    setLookAndFeel (&lookAndFeel);
    heading.setText (translate (entries.empty() ? "BackupListEmpty" : "BackupListHeading"), juce::dontSendNotification);
    addAndMakeVisible (heading);
    heading.setColour (juce::Label::textColourId, juce::Colours::white);
    list.setModel (this);
    list.setRowHeight (22);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xFF222222));
    list.setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF555555));
    list.setOutlineThickness (1);
    addAndMakeVisible (list);
    openButton.setButtonText (translate ("BackupListOpen"));
    cancelButton.setButtonText (translate ("CommonCancel"));
    openButton.onClick = [this] { finish (1); };
    cancelButton.onClick = [this] { finish (0); };
    addAndMakeVisible (openButton);
    addAndMakeVisible (cancelButton);
    if (!entries.empty())
        list.selectRow (0);
    openButton.setEnabled (!entries.empty());
    heading.setJustificationType (juce::Justification::topLeft);
    setSize (640, 380);
}

BackupListComponent::~BackupListComponent() { setLookAndFeel (nullptr); }

juce::File BackupListComponent::getChosenFile() const
{
    const int row = list.getSelectedRow();
    return juce::isPositiveAndBelow (row, (int) entries.size()) ? entries[(size_t) row].file : juce::File();
}

juce::String BackupListComponent::getRowText (int row) const
{
    if (!juce::isPositiveAndBelow (row, (int) entries.size()))
        return {};
    const auto& e = entries[(size_t) row];
    const int count = row < (int) differing.size() ? differing[(size_t) row] : 0;
    return e.time.formatted ("%Y-%m-%d %H:%M:%S") + "   " + e.what + "   " +
           translate ("BackupListDiffering").replace ("%1", juce::String (count));
}

// The colours of the alerts.
void BackupListComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF333333)); }

void BackupListComponent::resized()
{
    auto area = getLocalBounds().reduced (16);
    heading.setBounds (area.removeFromTop (40));
    area.removeFromTop (4);
    auto buttons = area.removeFromBottom (24);
    area.removeFromBottom (12);
    list.setBounds (area);
    cancelButton.setBounds (buttons.removeFromRight (88));
    buttons.removeFromRight (8);
    openButton.setBounds (buttons.removeFromRight (88));
}

int BackupListComponent::getNumRows() { return (int) entries.size(); }

void BackupListComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (juce::Colour (0xFF555555));
    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    g.drawText (getRowText (row), 6, 0, width - 12, height, juce::Justification::centredLeft, true);
}

void BackupListComponent::selectedRowsChanged (int) { openButton.setEnabled (list.getSelectedRow() >= 0); }

void BackupListComponent::listBoxItemDoubleClicked (int, const juce::MouseEvent&) { finish (1); }

void BackupListComponent::finish (int result)
{
    if (result == 1)
    {
        chosen = getChosenFile();
        if (chosen.getFullPathName().isEmpty())
            return;
    }
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}
} // namespace v58314_ui
