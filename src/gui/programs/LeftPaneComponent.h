#pragma once

#include "base/StatusObservers.h"
#include "gui/look/ProgramListLookAndFeel.h"
#include "gui/programs/ProgramFindBar.h"
#include "gui/programs/ProgramListComponent.h"
#include "gui/programs/ProgramListController.h"
#include "gui/programs/ProgramListView.h"

// The program list of the program page, with the find bar over it. Its row height
// follows the list font size preference.
class LeftPaneComponent : public juce::Component, public application::PreferencesDataChangeBroadcasterObserver
{
public:
    LeftPaneComponent();
    ~LeftPaneComponent() override;

    ProgramListComponent& getProgramList() { return programList; }
    v58314_ui::ProgramFindBar& getFindBar() { return findBar; }
    v58314_ui::ProgramListView& getView() { return view; }

    // The list's tools: find, find next and previous, sort, select duplicates, compare.
    // Returns false for a command that is none of them or could not run.
    bool performTool (int command);
    // Selects these slots and shows the first; the list takes the keys.
    void selectSlots (const std::vector<int>& slots);

    void applyRowHeight();
    void preferencesDataChanged() override { applyRowHeight(); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    v58314_ui::ProgramListView view;
    v58314_ui::ProgramListController controller;
    v58314_ui::ProgramListLookAndFeel lookAndFeel;
    std::vector<int> rowMap; // empty: rows are program numbers
    ProgramListComponent programList;
    v58314_ui::ProgramFindBar findBar;
};
