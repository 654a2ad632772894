#include "midi/MidiCommunicationTask.h"

#include "midi/MidiCommunicationResult.h"

namespace v58314_midi
{
MidiCommunicationTask::MidiCommunicationTask (CVTXMidi& p, int c, ReplyTimeouts t)
    : port (p)
    , channel (c & 0x0F)
    , timeouts (t)
{
    port.addListener (&listener);
    // Gone before this task began: told before it was listening.
    if (port.isDisconnected())
        queue.end (midi::resultDisconnected);
}

void MidiCommunicationTask::Listener::sendFailed (CVTXMidi*, size_t, const juce::String&)
{
    queue.end (midi::resultSendFailed);
}

void MidiCommunicationTask::Listener::portDisconnected (CVTXMidi*) { queue.end (midi::resultDisconnected); }

int MidiCommunicationTask::noReplyResult (const AnalyzedInformation& reply)
{
    return reply.value != 0 ? reply.value : midi::resultTimeout;
}

MidiCommunicationTask::~MidiCommunicationTask() { port.removeListener (&listener); }

bool MidiCommunicationTask::send (const juce::MemoryBlock& message) { return port.Out (CVTXMidiMessage (message)); }

AnalyzedInformation MidiCommunicationTask::waitForReply (std::initializer_list<int> acceptedKinds, int timeoutMs)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    const double deadline = start + timeoutMs;
    for (;;)
    {
        CVTXMidiMessage message;
        while (queue.popFront (message))
        {
            auto info = MidiMessageAnalyzer::analyze (message);
            for (int kind : acceptedKinds)
                if (info.kind == kind)
                    return info;
        }
        if (const int ended = queue.getEndResult(); ended != 0)
        {
            AnalyzedInformation none;
            none.value = ended;
            return none;
        }
        // Sleeps until something arrives, the port fails or the time is up (more than
        // the time-out after the start ends the wait).
        if (!queue.waitForMessage (deadline + 0.001) && queue.getEndResult() == 0)
            return {};
    }
}

bool DeviceInquiry::matches (const juce::MemoryBlock& reply)
{
    if (reply.getSize() < 15)
        return false;
    const auto* b = static_cast<const juce::uint8*> (reply.getData());
    return b[5] == 0x42 && (b[6] | (b[7] << 8)) == ModelIdentity::modelId.load();
}

int DeviceInquiry::inquire (int& channelFound)
{
    send (generator().makeDeviceInquiry());
    // A NAK in its place is the synthesizer refusing the request, not silence.
    const auto reply =
        waitForReply ({ AnalyzedInformation::DeviceInquiryReply, AnalyzedInformation::Nak }, timeouts.inquiryMs);
    if (reply.kind == AnalyzedInformation::None)
        return noReplyResult (reply);
    if (reply.kind == AnalyzedInformation::Nak)
        return midi::resultNakOnReceive;
    if (!matches (reply.data))
        return midi::resultTargetDevice;
    channelFound = static_cast<const juce::uint8*> (reply.data.getData())[2] & 0x0F;
    return midi::resultNoError;
}
} // namespace v58314_midi
