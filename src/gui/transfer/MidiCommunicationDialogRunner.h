#pragma once

#include "midi/MidiCommunicationManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace midi
{
class MidiCommunicationDialog;

// Runs every foreground process of the application behind the modal communication
// dialog, in a window without a close button; the result is the dialog's (0 on success).
class MidiCommunicationDialogRunner : public v58314_midi::ProcessRunner
{
public:
    int runProcess (MidiCommunicationProcess& process) override;

    // Told when the dialog's window is on screen, just before its modal loop runs
    // (tests, screenshots).
    std::function<void (MidiCommunicationDialog& dialog, juce::DocumentWindow& window)> onShowing;
};
} // namespace midi
