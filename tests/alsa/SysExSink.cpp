// brsn-alsa-sink: a receiving port on the ALSA sequencer that writes every byte that
// arrives to a file, for the checks over real ALSA ports. It reads as an ordinary
// client does (optionally slowly, so a sender must wait for room in its pool), and ends
// when the bytes asked for have arrived or nothing more came for a while.
//
//   brsn-alsa-sink --name PORT --out FILE --bytes N [--delay-ms MS] [--quiet-s S]
//
// Prints "ready CLIENT:PORT" once the port exists, "received N bytes" at the end (with
// "overrun" when the kernel threw away what was queued for it); exit 0 when exactly N
// bytes arrived without an overrun.
#include <alsa/asoundlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* option (int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp (argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}
} // namespace

int main (int argc, char** argv)
{
    const std::string name = option (argc, argv, "--name", "brisane check sink");
    const char* outPath = option (argc, argv, "--out", nullptr);
    const long wanted = std::atol (option (argc, argv, "--bytes", "0"));
    const int delayMs = std::atoi (option (argc, argv, "--delay-ms", "0"));
    const int quietMs = (int) (std::atof (option (argc, argv, "--quiet-s", "10")) * 1000.0);
    if (outPath == nullptr || wanted <= 0)
    {
        std::fprintf (stderr, "usage: brsn-alsa-sink --name PORT --out FILE --bytes N [--delay-ms MS] [--quiet-s S]\n");
        return 2;
    }
    snd_seq_t* seq = nullptr;
    if (snd_seq_open (&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0)
    {
        std::fprintf (stderr, "no sequencer\n");
        return 2;
    }
    snd_seq_set_client_name (seq, name.c_str());
    const int port =
        snd_seq_create_simple_port (seq, name.c_str(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_midi_event_t* decoder = nullptr;
    if (port < 0 || snd_midi_event_new (64 * 1024, &decoder) < 0)
        return 2;
    snd_midi_event_no_status (decoder, 1); // every event with its own status byte
    std::FILE* out = std::fopen (outPath, "wb");
    if (out == nullptr)
        return 2;
    std::printf ("ready %d:%d\n", snd_seq_client_id (seq), port);
    std::fflush (stdout);

    std::vector<unsigned char> buffer (64 * 1024);
    long received = 0;
    bool overrun = false;
    const int count = snd_seq_poll_descriptors_count (seq, POLLIN);
    std::vector<pollfd> fds ((size_t) count);
    snd_seq_poll_descriptors (seq, fds.data(), (unsigned int) count, POLLIN);
    auto lastByte = std::chrono::steady_clock::now();
    while (received < wanted)
    {
        if (::poll (fds.data(), (nfds_t) count, 100) <= 0)
        {
            if (std::chrono::steady_clock::now() - lastByte > std::chrono::milliseconds (quietMs))
                break;
            continue;
        }
        for (;;)
        {
            snd_seq_event_t* event = nullptr;
            const int result = snd_seq_event_input (seq, &event);
            if (result == -ENOSPC)
            {
                overrun = true; // the kernel dropped everything that was queued for us
                continue;
            }
            if (result < 0 || event == nullptr)
                break;
            const long n = snd_midi_event_decode (decoder, buffer.data(), (long) buffer.size(), event);
            if (n > 0)
            {
                std::fwrite (buffer.data(), 1, (size_t) n, out);
                received += n;
                lastByte = std::chrono::steady_clock::now();
            }
            if (delayMs > 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (delayMs));
        }
    }
    std::fclose (out);
    std::printf ("received %ld bytes%s\n", received, overrun ? " overrun" : "");
    snd_midi_event_free (decoder);
    snd_seq_close (seq);
    return received == wanted && !overrun ? 0 : 1;
}
