#pragma once

#include "DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the main window. The header and the tabbed pages are added as
// the views that fill them are built.
class MainComponent : public juce::Component, public juce::DragAndDropContainer
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics&) override;

private:
    v58314_ui::DefaultLookAndFeel lookAndFeel;
};
