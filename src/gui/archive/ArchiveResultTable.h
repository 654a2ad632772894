#pragma once

#include "archive/ArchiveResultPages.h"
#include "gui/look/FocusRing.h"
#include "gui/look/ProgramListLookAndFeel.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The archive's results: one row per sound, read page by page as the rows come on screen,
// so a search over half the archive shows at once. The pages are read when the table
// scrolls or grows, before it paints: painting only shows rows already read (a row that
// is not waits for a read right after the frame). Selected rows drag out with their
// records; a click on one auditions it.
class ArchiveResultTable : public juce::Component, private juce::TableListBoxModel, private juce::AsyncUpdater
{
public:
    enum Column
    {
        nameColumn = 1,
        typeColumn,
        wavesColumn,
        tuningColumn,
        tagsColumn,
        ratingColumn,
        occurrencesColumn,
        sourceColumn
    };
    // At most this many sounds travel in one drag (the size of a library).
    static constexpr int maximumDragRows = 500;

    ArchiveResultTable (v58314_archive::SoundArchive& archive, v58314_archive::ArchiveResultPages& pages);
    ~ArchiveResultTable() override;

    // The results changed (a new search, or the archive changed): rows are read anew.
    void resultsChanged();

    juce::TableListBox& getTable() { return table; }
    // The ids of the selected sounds in row order.
    std::vector<juce::int64> getSelectedIds();
    // The sound the one selected row shows, or 0.
    juce::int64 getSelectedId();
    // Selects the row of the sound when it is among the rows read; false otherwise.
    bool selectSound (juce::int64 id);

    // The one selected sound changed (0: none or several).
    std::function<void (juce::int64 soundId)> onSelectionChanged;

    void resized() override;

    // Reads the pages of the rows on screen that are not in memory yet.
    void loadVisibleRows();

    // The text of a cell, as painted.
    static juce::String cellText (const v58314_archive::SoundArchive::Sound& sound, int column);
    // What every table of sounds shares with the results (the lists' tables): the columns,
    // the colours and sizes, and the painting of a row.
    static void setUpTable (juce::TableListBox& box);
    static void paintSoundRowBackground (juce::Graphics& g, bool selected);
    static void paintSoundCell (juce::Graphics& g, const v58314_archive::SoundArchive::Sound& sound, int column,
                                int width, int height, bool selected);

private:
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;
    juce::String getCellTooltip (int row, int column) override;
    void listWasScrolled() override;
    void handleAsyncUpdate() override;

    v58314_archive::SoundArchive& archive;
    v58314_archive::ArchiveResultPages& pages;
    ProgramListLookAndFeel lookAndFeel;
    // Return with a modifier goes on to the window's keys: Ctrl+Return copies the selected
    // sounds into the library.
    class Results : public FocusRinged<juce::TableListBox>
    {
    public:
        using FocusRinged<juce::TableListBox>::FocusRinged;
        bool keyPressed (const juce::KeyPress& key) override
        {
            if (key.isKeyCode (juce::KeyPress::returnKey) && key.getModifiers().isAnyModifierKeyDown())
                return false;
            return FocusRinged<juce::TableListBox>::keyPressed (key);
        }
    };
    Results table{ "Archive Results", this };
    juce::Range<int> missedRows; // rows painted before they were read
};
} // namespace v58314_ui
