#pragma once

#include "base/StatusObservers.h"
#include "gui/look/ProgramListLookAndFeel.h"
#include "gui/programs/ProgramListComponent.h"
#include "gui/programs/ProgramListController.h"
#include "gui/programs/ProgramListView.h"

// The program list of the program page. Its row height follows the list font size
// preference.
class LeftPaneComponent : public juce::Component, public application::PreferencesDataChangeBroadcasterObserver
{
public:
    LeftPaneComponent();
    ~LeftPaneComponent() override;

    ProgramListComponent& getProgramList() { return programList; }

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
};
