#pragma once

#include "gui/programs/LeftPaneComponent.h"
#include "gui/programs/RightPaneComponent.h"

// The "PROGRAM" page: the program list above the favorites.
class ProgramPaneComponent : public juce::Component,
                             public juce::ApplicationCommandTarget,
                             public juce::DragAndDropContainer,
                             public juce::FileDragAndDropTarget
{
public:
    ProgramPaneComponent();

    LeftPaneComponent& getLeftPane() { return leftPane; }
    RightPaneComponent& getRightPane() { return rightPane; }

    // No commands of its own: they all belong to the application's command target.
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    RightPaneComponent rightPane;
    LeftPaneComponent leftPane;
};
