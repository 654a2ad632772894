#pragma once

#include "commands/BackupStore.h"
#include "gui/dialogs/DialogKeys.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// "Restore from Backup...": the backups, newest first, each with its date, what was
// written after it and how many programs differ from the library open now. Open ends
// the dialog with 1 and puts the chosen backup into `chosen`; Cancel ends it with 0.
class BackupListComponent : public juce::Component, private juce::ListBoxModel
{
public:
    BackupListComponent (std::vector<v58314_application::BackupStore::Entry> entries, std::vector<int> differingCounts,
                         juce::File& chosen);
    ~BackupListComponent() override;

    juce::File getChosenFile() const;
    juce::ListBox& getList() { return list; }
    juce::TextButton& getOpenButton() { return openButton; }
    // The text of a row as the list shows it.
    juce::String getRowText (int row) const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void finish (int result);

    DefaultLookAndFeel lookAndFeel;
    std::vector<v58314_application::BackupStore::Entry> entries;
    std::vector<int> differing;
    juce::File& chosen;
    juce::Label heading;
    juce::ListBox list;
    juce::TextButton openButton, cancelButton;
    DialogKeys keys{ *this, openButton };
};
} // namespace v58314_ui
