#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The connection to the synthesizer in the header strip: a small lamp and a word on
// where things stand (searching, connected, not connected, ports that would not
// open), kept current by the device manager's notifications. The tooltip names the
// open ports; a click offers a new search and the preferences.
class ConnectionStatusComponent : public juce::Component,
                                  public juce::SettableTooltipClient,
                                  private midi::MidiDeviceManagerListener
{
public:
    ConnectionStatusComponent();
    ~ConnectionStatusComponent() override;

    // The text on show and the state it stands for (tests, screenshots).
    const juce::String& getText() const { return text; }
    midi::Connection getShownConnection() const { return shown; }
    // Reads the device manager again.
    void refresh();

    // The menu a click opens: 1 searches again, 2 opens the preferences.
    static juce::PopupMenu createMenu();
    static void menuItemChosen (int item);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }

private:
    void scanFinished() override { refresh(); }
    void connectionChanged() override { refresh(); }

    juce::String text;
    midi::Connection shown = midi::Connection::searching;
    bool everShown = false;
};
