// A receiving sequencer client for the checks: a port "NAME IN" that any client may
// write to; every complete SysEx message that arrives (F0 .. F7, however many events it
// came in) is appended to FILE. It ends after COUNT messages (0: at SIGINT or SIGTERM)
// and prints how many messages and bytes it took, and whether the kernel dropped events
// for it (its input queue overran): exit 0 only without a loss.
//
//   brsn-alsa-sysex-sink NAME FILE [COUNT]
#include <alsa/asoundlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop (int) { stopRequested = 1; }
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3 || argc > 4)
    {
        std::fprintf (stderr, "usage: brsn-alsa-sysex-sink NAME FILE [COUNT]\n");
        return 1;
    }
    const long wanted = argc == 4 ? std::atol (argv[3]) : 0;
    snd_seq_t* seq = nullptr;
    if (snd_seq_open (&seq, "default", SND_SEQ_OPEN_INPUT, 0) < 0)
    {
        std::fprintf (stderr, "brsn-alsa-sysex-sink: no ALSA sequencer\n");
        return 2;
    }
    snd_seq_set_client_name (seq, argv[1]);
    // Room for a long message in flight: the default 200 cells hold about 5 KB.
    snd_seq_set_client_pool_input (seq, 2000);
    const std::string portName = std::string (argv[1]) + " IN";
    if (snd_seq_create_simple_port (seq, portName.c_str(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION) < 0)
        return 2;
    FILE* out = std::fopen (argv[2], "wb");
    if (out == nullptr)
        return 2;
    struct sigaction stop = {};
    stop.sa_handler = requestStop; // no SA_RESTART: the blocking read returns
    sigaction (SIGINT, &stop, nullptr);
    sigaction (SIGTERM, &stop, nullptr);
    std::printf ("brsn-alsa-sysex-sink: ready, client %d\n", snd_seq_client_id (seq));
    std::fflush (stdout);

    std::vector<unsigned char> message;
    long messages = 0, bytes = 0, overruns = 0;
    while (stopRequested == 0 && (wanted == 0 || messages < wanted))
    {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input (seq, &event);
        if (result == -ENOSPC)
        {
            ++overruns;
            message.clear();
            continue;
        }
        if (result < 0 || event == nullptr || event->type != SND_SEQ_EVENT_SYSEX)
            continue;
        const auto* data = static_cast<const unsigned char*> (event->data.ext.ptr);
        const size_t size = event->data.ext.len;
        if (size > 0 && data[0] == 0xF0)
            message.clear();
        message.insert (message.end(), data, data + size);
        if (size > 0 && data[size - 1] == 0xF7 && !message.empty() && message.front() == 0xF0)
        {
            std::fwrite (message.data(), 1, message.size(), out);
            std::fflush (out);
            ++messages;
            bytes += (long) message.size();
            message.clear();
        }
    }
    std::fclose (out);
    std::printf ("brsn-alsa-sysex-sink: %ld messages, %ld bytes, %ld overruns\n", messages, bytes, overruns);
    snd_seq_close (seq);
    return overruns == 0 ? 0 : 3;
}
