#include "midi/MidiCommunicationResult.h"

#include "base/CVTXResource.h"

namespace midi
{
namespace
{
struct KeyTables
{
    const char* status[resultCount];
    const char* detail[resultCount];
};

// Built once, on first use; static initialisation is thread-safe.
const KeyTables& tables()
{
    static const KeyTables t{
        { "MidiCommunicationNoError", "MidiCommunicationCanceled", "MidiCommunicationErrorFailedToOpenDialog",
          "MidiCommunicationErrorTimeout", "MidiCommunicationErrorTargetDevice",
          "MidiCommunicationErrorReceiveNakOnReceive", "MidiCommunicationErrorReceiveNakOnWrite",
          "MidiCommunicationErrorReceiveWriteError", "MidiCommunicationErrorMessageBroken",
          "MidiCommunicationErrorReceiveUserCommErr", "MidiCommunicationErrorCouldNotSend",
          "MidiCommunicationErrorDisconnected" },
        { "MidiCommunicationNoErrorDetail", "MidiCommunicationCanceled",
          "MidiCommunicationErrorFailedToOpenDialogDetail", "MidiCommunicationErrorTimeoutDetail",
          "MidiCommunicationErrorTargetDeviceDetail", "MidiCommunicationErrorReceiveNakOnReceiveDetail",
          "MidiCommunicationErrorReceiveNakOnWriteDetail", "MidiCommunicationErrorReceiveWriteErrorDetail",
          "MidiCommunicationErrorMessageBrokenDetail", "MidiCommunicationErrorReceiveUserCommErrDetail",
          "MidiCommunicationErrorCouldNotSendDetail", "MidiCommunicationErrorDisconnectedDetail" },
    };
    return t;
}
} // namespace

const char* getResultStatusKey (int code)
{
    return juce::isPositiveAndBelow (code, (int) resultCount) ? tables().status[code] : "";
}

const char* getResultDetailKey (int code)
{
    return juce::isPositiveAndBelow (code, (int) resultCount) ? tables().detail[code] : "";
}

juce::String getResultStatusText (int code) { return translate (getResultStatusKey (code)); }
juce::String getResultDetailText (int code) { return translate (getResultDetailKey (code)); }
} // namespace midi
