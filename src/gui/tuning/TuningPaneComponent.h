#pragma once

#include "data/TuningPanePageModel.h"
#include "gui/tuning/TuningEditComponent.h"

// The MICROTUNING page: the tuning editor in the middle of a dark page.
class TuningPaneComponent : public juce::Component, public TuningPanePageModelObserver
{
public:
    TuningPaneComponent();
    ~TuningPaneComponent() override;

    TuningEditComponent& getEditor() { return editor; }

    void paint (juce::Graphics&) override;
    void resized() override;
    // The editor follows the page itself.
    void tuningPanePageChanged() override {}

private:
    TuningEditComponent editor;
};
