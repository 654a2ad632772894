/*
 * Shows the MIDI connection state as a lamp and a text in a capsule, and offers a small menu on
 * click. Device manager notifications lead to refresh, which stores the state and text that paint
 * later draws, so painting never queries the devices. The menu's choices act on the device manager
 * or the command manager, and any resulting connection change comes back through the same
 * notifications.
 */
#include "gui/window/ConnectionStatusComponent.h"

#include "base/CVTXResource.h"
#include "base/DebugModeModel.h"
#include "base/DiagnosticOutput.h"
#include "gui/look/FontLibrary.h"
#include "gui/menu/ApplicationMenuCommandIds.h"
#include "gui/menu/ApplicationMenuManager.h"
#include "midi/simulator/SimulatedBrisane.h"

namespace
{
using midi::Connection;

// A value outside the known states reads as not connected, as it does in lampColour.
const char* textKey (Connection c)
{
    switch (c)
    {
        case Connection::searching:
            return "ConnectionStatusSearching";
        case Connection::connected:
            return "ConnectionStatusConnected";
        case Connection::portsFailed:
            return "ConnectionStatusPortsFailed";
        case Connection::notConnected:
        default:
            return "ConnectionStatusNotConnected";
    }
}

juce::Colour lampColour (Connection c)
{
    switch (c)
    {
        case Connection::searching:
            return juce::Colour (0xFFE8B339); // amber
        case Connection::connected:
            return juce::Colour (0xFF46D17A); // green
        case Connection::portsFailed:
            return juce::Colour (0xFFE5483F); // red
        case Connection::notConnected:
        default:
            return juce::Colour (0xFF6B6B6B); // unlit
    }
}
} // namespace

ConnectionStatusComponent::ConnectionStatusComponent()
{
    setName ("ConnectionStatus");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    midi::MidiDeviceManager::getInstance()->addListener (this);
    refresh();
}

ConnectionStatusComponent::~ConnectionStatusComponent()
{
    if (auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating())
        devices->removeListener (this);
}

void ConnectionStatusComponent::refresh()
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    const auto now = devices->getConnection();
    // The simulated synthesizer says what it is, so nobody takes it for the instrument.
    const bool simulated =
        now == Connection::connected && devices->getOpenInputName() == v58314_midi::SimulatedBrisane::inputPortName;
    const auto newText = translate (simulated ? "ConnectionStatusConnectedSimulated" : textKey (now));
    // Set before the early return below, because the port names can change while the state and
    // text stay the same.
    setTooltip (now == Connection::connected
                    ? "MIDI IN: " + devices->getOpenInputName() + "\nMIDI OUT: " + devices->getOpenOutputName()
                    : juce::String());
    // The text is compared as well as the state: going from the simulator to an instrument stays
    // connected but changes the words. everShown lets the first call through although shown
    // already starts as searching.
    if (everShown && now == shown && newText == text)
        return;
    everShown = true;
    shown = now;
    text = newText;
    setTitle (text); // what screen readers read
    if (v58314_application::DebugModeModel::getInstance()->isDebugMode())
        application::printDiagnostic ("Connection status: %s\n", text.toRawUTF8());
    repaint();
}

void ConnectionStatusComponent::paint (juce::Graphics& g)
{
    const auto font = ui::FontLibrary::getInstance()->getFont ("HeaderModeButton");
    const float lampDiameter = 8.0f, lampInset = 7.0f, gap = 6.0f, rightInset = 9.0f;
    // A capsule as wide as its text, centred in the space it is given.
    const auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    // A text 60 pixels wide asks for 7 + 8 + 6 + 60 + 9 = 90. If the component is narrower, jmin
    // below limits the capsule to the space there is.
    const float wanted = lampInset + lampDiameter + gap + font.getStringWidthFloat (text) + rightInset;
    const auto area =
        bounds.withSizeKeepingCentre (juce::jmin (bounds.getWidth(), std::ceil (wanted)), bounds.getHeight());
    // mouseEnter and mouseExit trigger the repaint that brings this up to date.
    const bool hover = isMouseOver (true);
    // Dark like the program display's well, a little lighter under the mouse.
    g.setColour (juce::Colour (hover ? 0xFF282828 : 0xFF1A1A1A));
    g.fillRoundedRectangle (area, area.getHeight() / 2.0f);
    g.setColour (juce::Colour (hover ? 0xFF5E5E5E : 0xFF3C3C3C));
    g.drawRoundedRectangle (area, area.getHeight() / 2.0f, 1.0f);

    // The lamp: a soft glow when lit, a bright core and a dark rim.
    const auto colour = lampColour (shown);
    // The lamp covers 6 to 14 pixels from the capsule's left edge.
    const juce::Rectangle<float> lamp (area.getX() + lampInset - 1.0f, area.getCentreY() - lampDiameter / 2.0f,
                                       lampDiameter, lampDiameter);
    if (shown != Connection::notConnected)
    {
        g.setColour (colour.withAlpha (0.22f));
        g.fillEllipse (lamp.expanded (2.0f));
    }
    // A radial gradient centred up and left of the middle, which makes the lamp look round.
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f), lamp.getX() + 2.5f, lamp.getY() + 2.0f,
                                             colour.darker (0.3f), lamp.getRight(), lamp.getBottom(), true));
    g.fillEllipse (lamp);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (lamp, 0.8f);

    g.setColour (juce::Colour (shown == Connection::connected ? 0xFFE6E6E6 : 0xFFB8B8B8));
    g.setFont (font);
    // In the 90 pixel example the text area runs from 20 to 83, so 63 pixels hold a 60 pixel text
    // and leave room for rounding.
    const auto textArea =
        area.withTrimmedLeft (lamp.getRight() + gap - area.getX()).withTrimmedRight (rightInset - 2.0f);
    // One line only, squeezed to no less than 80 percent of its width before it is shortened.
    g.drawFittedText (text, textArea.toNearestInt(), juce::Justification::centredLeft, 1, 0.8f);
}

// The ids must match menuItemChosen. 0 is not usable, since JUCE reports it for a menu closed
// without a choice.
juce::PopupMenu ConnectionStatusComponent::createMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, translate ("ConnectionStatusSearchAgain"));
    menu.addItem (2, translate ("MenuOptionPreferences"));
    return menu;
}

// Static, so a choice can still be carried out after the component that opened the menu is gone.
void ConnectionStatusComponent::menuItemChosen (int item)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    if (item == 1)
    {
        // With automatic port choice a new scan is started unless one is running; otherwise the
        // ports are closed and opened again.
        if (devices->isAutomatic())
        {
            if (!devices->isScanning())
                devices->startScan();
        }
        else
        {
            devices->closePorts();
            devices->openPorts();
        }
    }
    else if (item == 2)
    {
        auto& commands = v58314_menu::ApplicationMenuManager::getInstance()->getCommandManager();
        // True makes the call asynchronous, so the command runs after this handler has returned.
        commands.invokeDirectly (v58314_menu::cmdOptionPreferences, true);
    }
}

void ConnectionStatusComponent::mouseUp (const juce::MouseEvent& e)
{
    // Releasing the button outside the component cancels the click.
    if (!getLocalBounds().contains (e.getPosition()))
        return;
    // The menu returns at once and its callback runs later, when this component may have been
    // deleted; the safe pointer is null by then.
    juce::Component::SafePointer<ConnectionStatusComponent> self (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [self] (int item)
                                {
                                    if (item != 0)
                                        menuItemChosen (item);
                                    if (self != nullptr)
                                        self->repaint();
                                });
}
