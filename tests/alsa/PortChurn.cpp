// A burst of port creations and deletions in one sequencer client, as a busy desktop
// makes them: COUNT ports created and deleted at once, then KEEP ports ("churn 1" ..
// "churn KEEP") left open until standard input ends or a signal comes. Whoever watches
// the ports must end with the same list as a fresh look at them.
//
//   brsn-alsa-churn COUNT KEEP
#include <alsa/asoundlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: brsn-alsa-churn COUNT KEEP\n");
        return 1;
    }
    const int count = std::atoi (argv[1]);
    const int keep = std::atoi (argv[2]);
    snd_seq_t* seq = nullptr;
    if (snd_seq_open (&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
    {
        std::fprintf (stderr, "brsn-alsa-churn: no ALSA sequencer\n");
        return 2;
    }
    snd_seq_set_client_name (seq, "churn");
    const unsigned int caps =
        SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    const unsigned int type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
    for (int i = 0; i < count; ++i)
    {
        char name[32];
        std::snprintf (name, sizeof name, "churn passing %d", i % 5);
        const int port = snd_seq_create_simple_port (seq, name, caps, type);
        if (port < 0 || snd_seq_delete_simple_port (seq, port) < 0)
        {
            std::fprintf (stderr, "brsn-alsa-churn: port %d: %s\n", i, snd_strerror (port));
            return 2;
        }
    }
    for (int i = 1; i <= keep; ++i)
    {
        char name[32];
        std::snprintf (name, sizeof name, "churn %d", i);
        if (snd_seq_create_simple_port (seq, name, caps, type) < 0)
            return 2;
    }
    std::printf ("brsn-alsa-churn: %d ports created and deleted, %d kept\n", count, keep);
    std::fflush (stdout);
    // The kept ports stay until the caller lets go.
    char buffer[64];
    while (read (STDIN_FILENO, buffer, sizeof buffer) > 0)
    {
    }
    snd_seq_close (seq);
    return 0;
}
