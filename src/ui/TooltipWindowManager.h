#pragma once

#include "application/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// Owns the one tooltip window of the application.
class TooltipWindowManager : public Singleton<TooltipWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~TooltipWindowManager() override { deleteTooltipWindow(); }

    void createTooltipWindow()
    {
        if (tooltipWindow == nullptr)
            tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr);
    }
    void deleteTooltipWindow() { tooltipWindow.reset(); }
    juce::TooltipWindow* getTooltipWindow() const { return tooltipWindow.get(); }

private:
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace v58314_ui
