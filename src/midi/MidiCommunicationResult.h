#pragma once

#include <juce_core/juce_core.h>

namespace midi
{
// The result codes of communication processes and their texts.
enum MidiCommunicationResult
{
    resultNoError = 0,
    resultCanceled = 1,
    resultFailedToOpenDialog = 2,
    resultTimeout = 3,
    resultTargetDevice = 4,
    resultNakOnReceive = 5,
    resultNakOnWrite = 6,
    resultWriteError = 7,
    resultMessageBroken = 8,
    resultUserCommError = 9,
    resultSendFailed = 10,   // a message did not leave the MIDI output; the detail says why
    resultDisconnected = 11, // the synthesizer's ports went away during the transfer
    resultCount = 12
};

const char* getResultStatusKey (int code);
const char* getResultDetailKey (int code);
// The localized texts of a code; empty for an unknown code.
juce::String getResultStatusText (int code);
juce::String getResultDetailText (int code);
} // namespace midi
