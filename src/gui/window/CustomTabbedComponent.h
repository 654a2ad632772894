#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A tabbed component that reports its front tab to the selected-tab status.
class CustomTabbedComponent : public juce::TabbedComponent
{
public:
    explicit CustomTabbedComponent (juce::TabbedButtonBar::Orientation orientation);

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
};
} // namespace ui
