#pragma once

#include "base/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// Owner of the one tooltip window of the application.
class TooltipWindowManager : public Singleton<TooltipWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~TooltipWindowManager() override;

    // Creates the tooltip window when none exists.
    void createTooltipWindow();
    // Deletes it when one exists.
    void deleteTooltipWindow();

    juce::TooltipWindow* getTooltipWindow() const { return tooltipWindow.get(); }

    static constexpr int tooltipDelayMs = 700;

private:
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace v58314_ui
