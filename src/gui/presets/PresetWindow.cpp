#include "gui/presets/PresetWindow.h"

#include "base/CVTXResource.h"
#include "base/PreferencesData.h"
#include "gui/look/Artwork.h"
#include "gui/presets/PresetListComponent.h"
#include "gui/presets/PresetWindowManager.h"

namespace v58314_ui
{
using v58314_preferences::PreferencesData;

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
    auto* prefs = PreferencesData::getInstance();
    prefs->setInt ("PresetWindowPositionX", lastX);
    prefs->setInt ("PresetWindowPositionY", lastY);
    prefs->setInt ("PresetWindowWidth", lastWidth);
    prefs->setInt ("PresetWindowHeight", lastHeight);
    clearContentComponent();
}

void PresetWindow::restoreBounds()
{
    auto* prefs = PreferencesData::getInstance();
    const int x = prefs->getInt ("PresetWindowPositionX", -1);
    const int y = prefs->getInt ("PresetWindowPositionY", -1);
    const int width = prefs->has ("PresetWindowWidth") ? prefs->getInt ("PresetWindowWidth", -1) : getWidth();
    const int height = prefs->has ("PresetWindowHeight") ? prefs->getInt ("PresetWindowHeight", -1) : getHeight();

    if (x >= 0 && y >= 0)
    {
        setBounds (x, y, juce::jmax (width, minimumSize), juce::jmax (height, minimumSize));
        rememberBounds();
        return;
    }

    juce::Rectangle<int> area (0, 0, 1024, 768);
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        area = display->userArea;
    setBounds (area.withSizeKeepingCentre (width, height));
    rememberBounds();
}

void PresetWindow::closeButtonPressed() { PresetWindowManager::getInstance()->triggerAsyncUpdate(); }

void PresetWindow::rememberBounds()
{
    lastX = getX();
    lastY = getY();
    lastWidth = getWidth();
    lastHeight = getHeight();
}

void PresetWindow::moved()
{
    juce::DocumentWindow::moved();
    rememberBounds();
}

void PresetWindow::resized()
{
    juce::DocumentWindow::resized();
    rememberBounds();
}

PresetListComponent* PresetWindow::getPresetList() const
{
    return dynamic_cast<PresetListComponent*> (getContentComponent());
}
} // namespace v58314_ui
