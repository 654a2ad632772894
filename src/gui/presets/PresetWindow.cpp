#include "gui/presets/PresetWindow.h"

#include "base/CVTXResource.h"
#include "gui/look/Artwork.h"
#include "gui/presets/PresetListComponent.h"
#include "gui/presets/PresetWindowManager.h"

namespace v58314_ui
{
PresetWindow::PresetWindow()
    : juce::DocumentWindow (translate ("PresetWindowTitle"), juce::Colour (0xFFFFFFFF),
                            juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new PresetListComponent(), true);
    setResizable (true, false);
    restoreBounds();

    icon = Artwork::createImage (Artwork::appIcon, 128, 128, 1.0f);
    setIcon (icon);
    setVisible (true);
    if (auto* peer = getPeer())
        peer->setIcon (icon);
}

PresetWindow::~PresetWindow()
{
    boundsMemory.store();
    clearContentComponent();
}

void PresetWindow::restoreBounds()
{
    const auto stored = boundsMemory.load();
    if (stored.hasPosition())
        setBounds (stored.x, stored.y, juce::jmax (stored.width, minimumSize), juce::jmax (stored.height, minimumSize));
    else
        setBounds (WindowBoundsMemory::getCentringArea().withSizeKeepingCentre (stored.width, stored.height));
    boundsMemory.remember();
}

void PresetWindow::closeButtonPressed() { PresetWindowManager::getInstance()->triggerAsyncUpdate(); }

PresetListComponent* PresetWindow::getPresetList() const
{
    return dynamic_cast<PresetListComponent*> (getContentComponent());
}
} // namespace v58314_ui
