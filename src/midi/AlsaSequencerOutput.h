#pragma once

#include "midi/AlsaEventWriter.h"

#include <juce_core/juce_core.h>
#include <memory>

// The main MIDI output on ALSA: a port of a sequencer client of our own, connected to
// one destination port, through which whole messages leave as the event writer cuts
// and paces them (a SysEx message of any size arrives whole, and a send that fails
// says so). The framework's own output sends a message as one event and drops every
// error.
class AlsaSequencerOutput
{
public:
    // The destination named by a device identifier as the framework gives it
    // ("CLIENT-PORT"); null when there is no sequencer or the port takes no connection.
    static std::unique_ptr<AlsaSequencerOutput> open (const juce::String& identifier, const juce::String& clientName);
    ~AlsaSequencerOutput();

    AlsaSequencerOutput (const AlsaSequencerOutput&) = delete;
    AlsaSequencerOutput& operator= (const AlsaSequencerOutput&) = delete;

    // One whole message; false with the reason when it did not leave whole.
    bool write (const juce::uint8* data, size_t size, juce::String& failure);
    // Any thread: a write under way ends at its next event (closing does not wait for it).
    void stop();
    // Any thread: the destination's device has answered (see AlsaEventWriter::peerAnswered).
    void peerAnswered();

    // "CLIENT-PORT" read into its numbers; false when it is not of that form.
    static bool parseIdentifier (const juce::String& identifier, int& client, int& port);
    // The name our sequencer clients go by: the application's, or the program's.
    static juce::String clientNameForThisProcess();

private:
    AlsaSequencerOutput() = default;

    void* sequencer = nullptr; // snd_seq_t, kept out of this header
    int port = -1;
    std::unique_ptr<AlsaEventWriter> writer;
};
