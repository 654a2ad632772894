/*
 * Cuts MIDI bytes into ALSA sequencer events and sends them no faster than the subscribed ports
 * can take them. A write lists the subscribers once; then each event, as soon as it is cut, waits
 * for room and is output before the next is cut. The SysEx state and the encoder's partial message
 * last between writes, so a message may span calls, but a failed write clears both. The credit for
 * kernel ports carries over too, refilled by elapsed time or by an answer from the far side.
 */
#include "midi/AlsaEventWriter.h"

#include "midi/AlsaClientPool.h"

#include <alsa/asoundlib.h>
#include <thread>

namespace
{
snd_seq_t* seq (void* handle) { return static_cast<snd_seq_t*> (handle); }
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
// Events of fixed size count as 3 bytes even when the MIDI message is shorter, so a one-byte clock
// also costs 3 of the wire credit.
int dataSizeOf (const snd_seq_event_t& event) { return snd_seq_ev_is_variable (&event) ? (int) event.data.ext.len : 3; }

// Cuts the bytes into events and hands each to `send` (false: stop). SysEx is cut here,
// not by the encoder: the encoder keeps a message's bytes until its end comes, so a
// message handed over in pieces leaves piece by piece. `inSysEx` carries over from one
// call to the next. False when `send` stopped it or the bytes are not MIDI.
template <class Send>
bool cutIntoEvents (const juce::uint8* data, size_t size, snd_midi_event_t* encoder, bool& inSysEx, int eventBytes,
                    Send&& send, juce::String& failure)
{
    snd_seq_event_t event;
    size_t position = 0;
    while (position < size)
    {
        const auto byte = data[position];
        // Data bytes and F7 belong here only while a SysEx is open; otherwise they go to the
        // encoder, which needs the data bytes of short messages.
        if (byte == 0xF0 || (inSysEx && (byte < 0x80 || byte == 0xF7)))
        {
            size_t end = position;
            if (byte == 0xF0)
            {
                inSysEx = true;
                ++end;
            }
            // A piece holds at most eventBytes bytes, F0 and F7 included: a 600-byte message
            // leaves as 256, 256 and 88. A piece that fills up before the F7 leaves inSysEx set,
            // so the next round or the next call continues the message.
            while (end < size && end - position < (size_t) eventBytes)
            {
                const auto b = data[end];
                if (b == 0xF7)
                {
                    ++end;
                    inSysEx = false;
                    break;
                }
                if (b >= 0x80)
                    break; // a real-time byte goes out between the pieces, any other status ends the message
                ++end;
            }
            snd_seq_ev_clear (&event); // (snd_seq_ev_set_sysex, without its sign conversions)
            event.type = SND_SEQ_EVENT_SYSEX;
            event.flags = SND_SEQ_EVENT_LENGTH_VARIABLE;
            event.data.ext.len = (unsigned int) (end - position);
            // The event points into the caller's buffer and copies nothing, so `send` has to be
            // done with it before that buffer goes away.
            event.data.ext.ptr = const_cast<juce::uint8*> (data + position);
            if (!send (event))
                return false;
            position = end;
            continue;
        }
        // Real-time bytes from F8 up leave inSysEx alone, since they may appear in the middle of a
        // SysEx message.
        if (byte < 0xF8 && byte >= 0x80)
            inSysEx = false; // a status byte ends a message that never had its F7
        snd_seq_ev_clear (&event);
        const int complete = snd_midi_event_encode_byte (encoder, byte, &event);
        ++position;
        if (complete < 0)
        {
            failure = "the bytes are not MIDI";
            return false;
        }
        if (complete > 0 && event.type != SND_SEQ_EVENT_NONE && !send (event))
            return false;
    }
    return true;
}
} // namespace

int AlsaEventWriter::cellsFor (int dataBytes)
{
    // Rounds the data up to whole cells: 256 bytes give 1 + (256 + 27) / 28 = 11, and 3 bytes give
    // 1 + 30 / 28 = 2.
    return 1 + (dataBytes + (int) sizeof (snd_seq_event_t) - 1) / (int) sizeof (snd_seq_event_t);
}

std::vector<int> AlsaEventWriter::eventSizes (const juce::uint8* data, size_t size)
{
    std::vector<int> sizes;
    snd_midi_event_t* encoder = nullptr;
    if (snd_midi_event_new (eventBytes, &encoder) != 0)
        return sizes;
    bool inSysEx = false;
    juce::String failure;
    auto collect = [&sizes] (const snd_seq_event_t& event)
    {
        sizes.push_back (dataSizeOf (event));
        return true;
    };
    // `collect` never stops the cutting, so false here means the encoder refused a byte, and the
    // sizes gathered so far are dropped.
    if (!cutIntoEvents (data, size, encoder, inSysEx, eventBytes, collect, failure))
        sizes.clear();
    snd_midi_event_free (encoder);
    return sizes;
}

AlsaEventWriter::AlsaEventWriter (void* s, int p)
    : sequencer (s)
    , port (p)
{
    snd_midi_event_t* e = nullptr;
    if (snd_midi_event_new (eventBytes, &e) == 0)
        encoder = e;
    pollfd descriptor{};
    // Without a descriptor sequencerFd stays -1; the pool question then fails and ordinary clients
    // count as having room.
    if (snd_seq_poll_descriptors (seq (sequencer), &descriptor, 1, POLLOUT) == 1)
        sequencerFd = descriptor.fd;
    creditTime = nowMs();
}

AlsaEventWriter::~AlsaEventWriter()
{
    if (encoder != nullptr)
        snd_midi_event_free (static_cast<snd_midi_event_t*> (encoder));
}

std::vector<AlsaEventWriter::Receiver> AlsaEventWriter::findReceivers()
{
    std::vector<Receiver> found;
    snd_seq_query_subscribe_t* query = nullptr;
    snd_seq_query_subscribe_alloca (&query);
    snd_seq_addr_t self{};
    self.client = (unsigned char) snd_seq_client_id (seq (sequencer));
    self.port = (unsigned char) port;
    snd_seq_query_subscribe_set_root (query, &self);
    snd_seq_query_subscribe_set_type (query, SND_SEQ_QUERY_SUBS_READ);
    snd_seq_query_subscribe_set_index (query, 0);
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_alloca (&info);
    // The index steps through the subscribers from 0, and the query fails past the last one, which
    // ends the loop. A client subscribed through two ports is listed twice.
    while (snd_seq_query_port_subscribers (seq (sequencer), query) >= 0)
    {
        Receiver r;
        r.client = snd_seq_query_subscribe_get_addr (query)->client;
        r.kernel = snd_seq_get_any_client_info (seq (sequencer), r.client, info) == 0 &&
                   snd_seq_client_info_get_type (info) == SND_SEQ_KERNEL_CLIENT;
        found.push_back (r);
        snd_seq_query_subscribe_set_index (query, snd_seq_query_subscribe_get_index (query) + 1);
    }
    return found;
}

// Polls about once a millisecond until all receivers have room, because one event goes to every
// subscriber and the slowest sets the pace. The stall limit runs per event, not per message, so a
// long SysEx may take far longer than that.
bool AlsaEventWriter::waitForRoom (const std::vector<Receiver>& receivers, int eventSize, juce::String& failure)
{
    bool anyKernel = false;
    for (const auto& r : receivers)
        anyKernel = anyKernel || r.kernel;
    const double start = nowMs();
    for (;;)
    {
        if (stopped.load())
        {
            failure = "the port was closed";
            return false;
        }
        const double now = nowMs();
        // The credit grows by 3.125 bytes per millisecond up to 2048. From a full credit eight
        // 256-byte events can leave at once, and the ninth waits about 82 ms. The cap must not
        // fall below eventBytes, or a full-sized event would never get room.
        wireCredit = std::min (kernelBurstBytes, wireCredit + (now - creditTime) * wireBytesPerSecond / 1000.0);
        creditTime = now;
        bool room = !anyKernel || wireCredit >= eventSize;
        for (const auto& r : receivers)
            if (room && !r.kernel)
            {
                // A client that went away meanwhile is no receiver to wait for.
                const int free = alsaFreeInputCells (sequencerFd, r.client);
                // The strict comparison keeps one cell spare: a 256-byte event takes 11 cells and
                // goes only when at least 12 are free.
                room = free < 0 || free > cellsFor (eventSize);
            }
        if (room)
        {
            if (anyKernel)
                wireCredit -= eventSize;
            return true;
        }
        if (now - start > stallLimitMs)
        {
            failure = "the receiving port took nothing for " + juce::String (stallLimitMs / 1000.0, 1) + " s";
            return false;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

bool AlsaEventWriter::outputEvent (void* e, juce::String& failure)
{
    auto* event = static_cast<snd_seq_event_t*> (e);
    snd_seq_ev_set_source (event, (unsigned char) port);
    snd_seq_ev_set_subs (event);
    snd_seq_ev_set_direct (event);
    const double start = nowMs();
    for (;;)
    {
        const int result = snd_seq_event_output_direct (seq (sequencer), event);
        if (result >= 0)
            return true;
        // Room was there a moment ago: another sender may have taken it.
        if ((result != -EAGAIN && result != -ENOMEM) || nowMs() - start > stallLimitMs)
        {
            failure = snd_strerror (result);
            return false;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

bool AlsaEventWriter::sendEvent (const std::vector<Receiver>& receivers, void* e, juce::String& failure)
{
    auto* event = static_cast<snd_seq_event_t*> (e);
    const int eventSize = dataSizeOf (*event);
    return waitForRoom (receivers, eventSize, failure) && outputEvent (event, failure);
}

bool AlsaEventWriter::write (const juce::uint8* data, size_t size, juce::String& failure)
{
    if (encoder == nullptr || stopped.load())
    {
        failure = encoder == nullptr ? "no MIDI encoder" : "the port was closed";
        return false;
    }
    auto* midiEncoder = static_cast<snd_midi_event_t*> (encoder);
    // An answer that came after everything before had left means all of it arrived; one
    // that came while a write was still under way says nothing about that write's end.
    if (answeredAt.load() > lastWriteEnd)
        wireCredit = kernelBurstBytes;
    // Stamps lastWriteEnd on every way out below, failures included. If a write ended at 100 ms,
    // an answer at 105 refills the credit for the next one, while an answer at 95 does not.
    struct WriteEnd
    {
        double& at;
        ~WriteEnd() { at = juce::Time::getMillisecondCounterHiRes(); }
    } writeEnd{ lastWriteEnd };
    const auto receivers = findReceivers();
    auto send = [this, &receivers, &failure] (snd_seq_event_t& event)
    { return sendEvent (receivers, &event, failure); };
    if (cutIntoEvents (data, size, midiEncoder, inSysEx, eventBytes, send, failure))
        return true;
    // Forgets a half-encoded short message and an open SysEx, so the next write has to start at
    // the beginning of a message.
    snd_midi_event_reset_encode (midiEncoder);
    inSysEx = false;
    return false;
}
