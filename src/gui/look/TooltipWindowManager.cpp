#include "gui/look/TooltipWindowManager.h"

namespace v58314_ui
{
TooltipWindowManager::~TooltipWindowManager() { deleteTooltipWindow(); }

void TooltipWindowManager::createTooltipWindow()
{
    wanted = true;
    mouseActive();
}

void TooltipWindowManager::deleteTooltipWindow()
{
    wanted = false;
    stopTimer();
    tooltipWindow.reset();
}

void TooltipWindowManager::mouseActive()
{
    if (!wanted)
        return;
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, tooltipDelayMs);
    startTimer (restMs); // from now
}

void TooltipWindowManager::timerCallback()
{
    if (tooltipWindow != nullptr && tooltipWindow->isVisible())
        return; // a tip is up: it goes when the mouse moves on
    stopTimer();
    tooltipWindow.reset();
}
} // namespace v58314_ui
