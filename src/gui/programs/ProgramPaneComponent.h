#pragma once

#include "gui/programs/LeftPaneComponent.h"
#include "gui/programs/RightPaneComponent.h"
#include "gui/window/WindowPageComponent.h"

// The "PROGRAM" page: the program list above the favorites.
class ProgramPaneComponent : public ui::WindowPageComponent
{
public:
    ProgramPaneComponent();

    LeftPaneComponent& getLeftPane() { return leftPane; }
    RightPaneComponent& getRightPane() { return rightPane; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    RightPaneComponent rightPane;
    LeftPaneComponent leftPane;
};
