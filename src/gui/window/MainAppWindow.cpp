#include "gui/window/MainAppWindow.h"

#include "base/CVTXResource.h"
#include "base/DataEditStatus.h"
#include "base/LastSavedFileStatus.h"
#include "base/PreferencesData.h"
#include "gui/look/Artwork.h"
#include "gui/look/TooltipWindowManager.h"
#include "gui/menu/ApplicationMenuManager.h"
#include "gui/window/MainComponent.h"

using v58314_preferences::PreferencesData;

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow (translate ("CommonApplicationName"), juce::Colour (0xFF111111),
                            juce::DocumentWindow::allButtons, true)
{
    setLookAndFeel (&lookAndFeel);
    setContentOwned (new MainComponent(), true);
    restoreBounds();

    // Menu shortcuts work anywhere in the window.
    auto* menus = v58314_menu::ApplicationMenuManager::getInstance();
    setMenuBar (menus);
    addKeyListener (menus->getCommandManager().getKeyMappings());

    updateTitle();
    setUsingNativeTitleBar (true);
    setVisible (true);
    setResizable (true, false);

    icon = v58314_ui::Artwork::createImage (v58314_ui::Artwork::appIcon, 128, 128, 1.0f);
    setIcon (icon);
    if (auto* peer = getPeer())
        peer->setIcon (icon);

    v58314_ui::TooltipWindowManager::getInstance()->createTooltipWindow();

    application::DataEditStatus::getInstance()->addListener (this);
    application::LastSavedFileStatus::getInstance()->addListener (this);
}

MainAppWindow::~MainAppWindow()
{
    auto* prefs = PreferencesData::getInstance();
    prefs->setInt ("MainWindowPositionX", lastX);
    prefs->setInt ("MainWindowPositionY", lastY);
    prefs->setInt ("MainWindowWidth", lastWidth);
    prefs->setInt ("MainWindowHeight", lastHeight);

    if (auto* s = application::DataEditStatus::getInstanceWithoutCreating())
        s->removeListener (this);
    if (auto* s = application::LastSavedFileStatus::getInstanceWithoutCreating())
        s->removeListener (this);

    if (auto* tooltips = v58314_ui::TooltipWindowManager::getInstanceWithoutCreating())
        tooltips->deleteTooltipWindow();
    if (auto* menus = v58314_menu::ApplicationMenuManager::getInstanceWithoutCreating())
        removeKeyListener (menus->getCommandManager().getKeyMappings());
    setMenuBar (nullptr);
    clearContentComponent();
    setLookAndFeel (nullptr);
}

void MainAppWindow::restoreBounds()
{
    auto* prefs = PreferencesData::getInstance();
    const int x = prefs->getInt ("MainWindowPositionX", -1);
    const int y = prefs->getInt ("MainWindowPositionY", -1);
    const int width = getWidth();
    int height = prefs->has ("MainWindowHeight") ? prefs->getInt ("MainWindowHeight", -1) : getHeight();

    if (x < 0 || y < 0)
    {
        // First start: centred at the content's natural size, without size limits.
        juce::Rectangle<int> area (0, 0, 1024, 768);
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            area = display->userArea;
        setTopLeftPosition (area.getX() + area.getWidth() / 2 - width / 2,
                            area.getY() + area.getHeight() / 2 - getHeight() / 2);
        return;
    }

    height = juce::jlimit (minHeight, maxHeight, height);
    setResizeLimits (fixedWidth, minHeight, fixedWidth, maxHeight);
    setBounds (x, y, fixedWidth, height);
    rememberBounds();
}

juce::String MainAppWindow::composeTitle()
{
    const auto& file = application::LastSavedFileStatus::getInstance()->getFile();
    auto name = file.getFullPathName().isEmpty() ? translate ("CommonUntitledFileName") : file.getFileName();
    auto title = translate ("CommonApplicationName") + " - " + name;
    if (application::DataEditStatus::getInstance()->isModified())
        title += translate ("CommonWindowTitleModified");
    return title;
}

void MainAppWindow::updateTitle()
{
    auto title = composeTitle();
    if (title != getName())
    {
        setName (title);
        repaint (getTitleBarArea());
    }
}

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}

void MainAppWindow::rememberBounds()
{
    lastX = getX();
    lastY = getY();
    lastWidth = getWidth();
    lastHeight = getHeight();
}

void MainAppWindow::moved()
{
    juce::DocumentWindow::moved();
    rememberBounds();
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();
    rememberBounds();
}

MainComponent* MainAppWindow::getMainComponent() const { return dynamic_cast<MainComponent*> (getContentComponent()); }
