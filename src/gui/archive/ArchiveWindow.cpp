#include "gui/archive/ArchiveWindow.h"

#include "base/CVTXResource.h"
#include "gui/archive/ArchiveComponent.h"
#include "gui/archive/ArchiveSession.h"
#include "gui/archive/ArchiveWindowManager.h"
#include "gui/dialogs/DialogPlacement.h"
#include "gui/menu/WindowFrame.h"

namespace v58314_ui
{
ArchiveWindow::ArchiveWindow()
    : juce::DocumentWindow (translate ("ArchiveWindowTitle"), juce::Colour (0xFF222222),
                            juce::DocumentWindow::closeButton, false)
{
    WindowFrame::prepare (*this);
    setContentOwned (new ArchiveComponent (*ArchiveSession::getInstance()), false);
    setResizeLimits (minimumWidth, minimumHeight, 10000, 10000);
    // Placed before it joins the desktop, as the other windows are.
    const auto stored = boundsMemory.load();
    if (stored.hasPosition())
        boundsMemory.place (
            { stored.x, stored.y, juce::jmax (stored.width, minimumWidth), juce::jmax (stored.height, minimumHeight) });
    else
    {
        // The first time, on the window it was opened from, and no wider than its screen.
        int width = defaultWidth;
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            width = juce::jlimit (minimumWidth, defaultWidth, display->userArea.getWidth() - 40);
        setSize (width, defaultHeight);
        DialogPlacement::centreOnOwner (*this);
        boundsMemory.place (getBounds());
    }
    addToDesktop();
    WindowFrame::show (*this, icon);
}

ArchiveWindow::~ArchiveWindow() { WindowFrame::close (*this, boundsMemory); }

void ArchiveWindow::closeButtonPressed() { ArchiveWindowManager::getInstance()->triggerAsyncUpdate(); }

bool ArchiveWindow::keyPressed (const juce::KeyPress& key)
{
    // Escape closes the window when no field wants it.
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    return juce::DocumentWindow::keyPressed (key);
}

void ArchiveWindow::focusGained (FocusChangeType)
{
    // The window itself takes the keys when it is first shown or none of its parts had
    // them: the search field gets them instead (after the focus change under way is over).
    juce::Component::SafePointer<ArchiveWindow> safe (this);
    juce::MessageManager::callAsync (
        [safe]
        {
            if (safe == nullptr || !safe->hasKeyboardFocus (false))
                return;
            if (auto* content = safe->getArchiveComponent();
                content != nullptr && content->getSearchField().isEnabled())
                content->getSearchField().grabKeyboardFocus();
        });
}

ArchiveComponent* ArchiveWindow::getArchiveComponent() const
{
    return dynamic_cast<ArchiveComponent*> (getContentComponent());
}
} // namespace v58314_ui
