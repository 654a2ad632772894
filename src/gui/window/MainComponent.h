#pragma once

#include "gui/look/DefaultLookAndFeel.h"
#include "gui/window/CustomTabbedComponent.h"
#include "gui/window/HeaderComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProgramPaneComponent;

// The content of the main window: the header strip over the tabbed pages.
class MainComponent : public juce::Component,
                      public juce::ApplicationCommandTarget,
                      public juce::DragAndDropContainer,
                      public juce::FileDragAndDropTarget
{
public:
    MainComponent();
    ~MainComponent() override;

    enum TabIndex
    {
        programTab = 0,
        userOscTab,
        userModFXTab,
        userDelFXTab,
        userRevFXTab,
        microtuningTab
    };

    HeaderComponent& getHeader() { return header; }
    ui::CustomTabbedComponent& getTabs() { return tabs; }
    ProgramPaneComponent& getProgramPane();

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int headerHeight = 85;

private:
    v58314_ui::DefaultLookAndFeel lookAndFeel;
    HeaderComponent header;
    ui::CustomTabbedComponent tabs{ juce::TabbedButtonBar::TabsAtTop };
};
