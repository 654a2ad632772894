#include "midi/AlsaPortWatcher.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace
{
snd_seq_t* seq (void* handle) { return static_cast<snd_seq_t*> (handle); }
} // namespace

AlsaPortWatcher::~AlsaPortWatcher() { stop(); }

bool AlsaPortWatcher::start (MidiPortBackend::PortChangeListener& l)
{
    stop();
    snd_seq_t* handle = nullptr;
    if (snd_seq_open (&handle, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0)
        return false;
    snd_seq_set_client_name (handle, "brisane port watch");
    const int port = snd_seq_create_simple_port (
        handle, "announcements", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT, SND_SEQ_PORT_TYPE_APPLICATION);
    int pipeEnds[2] = { -1, -1 };
    if (port < 0 || snd_seq_connect_from (handle, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0 ||
        pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        snd_seq_close (handle);
        return false;
    }
    sequencer = handle;
    wakeRead = pipeEnds[0];
    wakeWrite = pipeEnds[1];
    listener = &l;
    readPorts();
    thread = std::thread ([this] { run(); });
    return true;
}

void AlsaPortWatcher::stop()
{
    if (thread.joinable())
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (wakeWrite, &byte, 1);
        thread.join();
    }
    if (sequencer != nullptr)
        snd_seq_close (seq (sequencer));
    sequencer = nullptr;
    for (int* fd : { &wakeRead, &wakeWrite })
        if (*fd >= 0)
        {
            ::close (*fd);
            *fd = -1;
        }
    listener = nullptr;
    listedPorts.clear();
}

bool AlsaPortWatcher::isListedPort (int client, int port)
{
    snd_seq_port_info_t* info = nullptr;
    snd_seq_port_info_alloca (&info);
    if (snd_seq_get_any_port_info (seq (sequencer), client, port, info) < 0)
        return false;
    // The same test as the port lists: another program may subscribe to it.
    return (snd_seq_port_info_get_capability (info) & (SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_SUBS_WRITE)) != 0;
}

void AlsaPortWatcher::readPorts()
{
    listedPorts.clear();
    snd_seq_client_info_t* clientInfo = nullptr;
    snd_seq_port_info_t* portInfo = nullptr;
    snd_seq_client_info_alloca (&clientInfo);
    snd_seq_port_info_alloca (&portInfo);
    snd_seq_client_info_set_client (clientInfo, -1);
    while (snd_seq_query_next_client (seq (sequencer), clientInfo) >= 0)
    {
        const int client = snd_seq_client_info_get_client (clientInfo);
        snd_seq_port_info_set_client (portInfo, client);
        snd_seq_port_info_set_port (portInfo, -1);
        while (snd_seq_query_next_port (seq (sequencer), portInfo) >= 0)
            if ((snd_seq_port_info_get_capability (portInfo) &
                 (SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_SUBS_WRITE)) != 0)
                listedPorts.emplace (client, snd_seq_port_info_get_port (portInfo));
    }
}

bool AlsaPortWatcher::handleEvent (void* e)
{
    const auto* event = static_cast<const snd_seq_event_t*> (e);
    const int client = event->data.addr.client;
    const int port = event->data.addr.port;
    switch (event->type)
    {
        case SND_SEQ_EVENT_PORT_START:
        case SND_SEQ_EVENT_PORT_CHANGE:
        {
            const bool wasListed = listedPorts.count ({ client, port }) != 0;
            const bool listed = isListedPort (client, port);
            if (listed)
                listedPorts.emplace (client, port);
            else
                listedPorts.erase ({ client, port });
            // A renamed port changes the lists too.
            return listed || wasListed;
        }
        case SND_SEQ_EVENT_PORT_EXIT:
            return listedPorts.erase ({ client, port }) != 0;
        case SND_SEQ_EVENT_CLIENT_EXIT:
        {
            bool removed = false;
            for (auto it = listedPorts.lower_bound ({ client, -1 }); it != listedPorts.end() && it->first == client;)
            {
                it = listedPorts.erase (it);
                removed = true;
            }
            return removed;
        }
        default:
            return false;
    }
}

void AlsaPortWatcher::run()
{
    auto* handle = seq (sequencer);
    const int count = snd_seq_poll_descriptors_count (handle, POLLIN);
    std::vector<pollfd> fds ((size_t) juce::jmax (0, count) + 1);
    fds[0] = { wakeRead, POLLIN, 0 };
    snd_seq_poll_descriptors (handle, fds.data() + 1, (unsigned int) count, POLLIN);
    for (;;)
    {
        // Sleeps until the sequencer has an announcement or stop() writes to the pipe.
        if (::poll (fds.data(), (nfds_t) fds.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if ((fds[0].revents & POLLIN) != 0)
            return;
        bool changed = false;
        for (;;)
        {
            snd_seq_event_t* event = nullptr;
            const int result = snd_seq_event_input (handle, &event);
            if (result == -ENOSPC)
            {
                // Announcements were lost: read every port again and assume a change.
                readPorts();
                changed = true;
                continue;
            }
            if (result < 0 || event == nullptr)
                break;
            changed = handleEvent (event) || changed;
        }
        if (changed)
            listener->portsChanged();
    }
}
