#include "gui/look/TooltipWindowManager.h"

namespace v58314_ui
{
TooltipWindowManager::~TooltipWindowManager() { deleteTooltipWindow(); }

void TooltipWindowManager::createTooltipWindow()
{
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, tooltipDelayMs);
}

void TooltipWindowManager::deleteTooltipWindow() { tooltipWindow.reset(); }
} // namespace v58314_ui
