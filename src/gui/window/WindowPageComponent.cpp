#include "gui/window/WindowPageComponent.h"

#include "gui/menu/ApplicationMenuManager.h"
#include "gui/window/FileDropRouter.h"

namespace ui
{
juce::ApplicationCommandTarget* WindowPageComponent::getNextCommandTarget()
{
    return &v58314_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
}

bool WindowPageComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    return v58314_ui::FileDropRouter::isInterestedInFiles (files);
}

void WindowPageComponent::filesDropped (const juce::StringArray& files, int, int)
{
    v58314_ui::FileDropRouter::filesDropped (files);
}
} // namespace ui
