#pragma once

#include "gui/archive/ArchiveSimilarFinder.h"
#include "gui/look/FocusRing.h"
#include "gui/look/ProgramListLookAndFeel.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// "Similar Sounds": the sounds of the archive nearest to the one shown, by their sound
// parameters, nearest first, each with its distance as a bar (the farthest shown fills
// it). They are found behind the window (ArchiveSimilarFinder). Selecting one auditions
// it; Return or a double-click shows it in the window; selected ones drag into the program
// list as the results do. Hidden sounds are left out.
class ArchiveSimilarComponent : public juce::Component, private juce::ListBoxModel
{
public:
    using Result = ArchiveSimilarFinder::Result;

    ArchiveSimilarComponent (v58314_archive::SoundArchive& archive, const juce::File& archiveFile);
    ~ArchiveSimilarComponent() override;

    // The sounds like sound `id` (0: none).
    void showSimilarTo (juce::int64 id);
    // The same sound's again after the archive changed; the selected sounds stay selected.
    void refresh();
    juce::int64 getSoundId() const { return soundId; }
    // Closes the finder's connection (before the archive file is moved aside); the next
    // request opens the file anew.
    void forgetArchive();

    // Return or a double-click on a row: the window shows that sound.
    std::function<void (juce::int64 soundId)> onShowSound;
    // One row selected (by a click or the arrow keys): the sound to audition.
    std::function<void (juce::int64 soundId)> onAudition;

    // True until the sounds asked for have arrived (tests).
    bool isFinding() const { return finding; }
    const std::vector<Result>& getResults() const { return results; }
    juce::ListBox& getList() { return list; }
    std::vector<juce::int64> getSelectedIds() const;
    // The length of a row's bar in a row `width` wide, as painted.
    int getBarWidth (int row, int width) const;
    // The text over the list when it has no rows ("" when it has).
    juce::String getMessage() const { return message.isVisible() ? message.getText() : juce::String(); }

    static constexpr int limit = 50, rowHeight = 36;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int getNumRows() override { return (int) results.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;
    juce::String getTooltipForRow (int row) override;

    void show (int row);
    void request();
    void arrived (const std::vector<Result>& nearest);
    void showMessage (const juce::String& key);
    static juce::Rectangle<int> barTrack (int width, int height);

    v58314_archive::SoundArchive& archive;
    const juce::File file;
    std::unique_ptr<ArchiveSimilarFinder> finder; // made when first needed
    juce::int64 soundId = 0;
    std::vector<Result> results;
    std::vector<juce::int64> keepSelected; // across a refresh
    int generation = 0;
    bool finding = false, restoring = false;
    ProgramListLookAndFeel lookAndFeel;
    juce::Label heading, message;
    // Return with a modifier goes on to the window's keys (Ctrl+Return copies the results).
    class List : public FocusRinged<juce::ListBox>
    {
    public:
        using FocusRinged<juce::ListBox>::FocusRinged;
        bool keyPressed (const juce::KeyPress& key) override
        {
            if (key.isKeyCode (juce::KeyPress::returnKey) && key.getModifiers().isAnyModifierKeyDown())
                return false;
            return FocusRinged<juce::ListBox>::keyPressed (key);
        }
    };
    List list{ "Similar Sounds", this };
};
} // namespace v58314_ui
