#include "midi/simulator/SimulatedBrisaneAlsaPorts.h"

#include "midi/AlsaEventWriter.h"

#include <alsa/asoundlib.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace v58314_midi
{
namespace
{
snd_seq_t* seq (void* handle) { return static_cast<snd_seq_t*> (handle); }

// Failures are reported with their text; alsa-lib would also print a line of its own.
void quietAlsaErrors (const char*, int, const char*, int, const char*, ...) {}
} // namespace

SimulatedBrisaneAlsaPorts::SimulatedBrisaneAlsaPorts()
    : synth (std::make_unique<SimulatedBrisane> (ports))
{
}

SimulatedBrisaneAlsaPorts::~SimulatedBrisaneAlsaPorts()
{
    close();
    synth.reset();
}

bool SimulatedBrisaneAlsaPorts::open (const juce::String& clientName, juce::String& failure)
{
    close();
    snd_lib_error_set_handler (quietAlsaErrors);
    snd_seq_t* handle = nullptr;
    if (const int r = snd_seq_open (&handle, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK); r < 0)
    {
        failure = juce::String ("no ALSA sequencer: ") + snd_strerror (r);
        return false;
    }
    name = clientName;
    snd_seq_set_client_name (handle, name.toRawUTF8());
    // An event that finds a full input pool is refused, and the client then loses all it
    // had queued: a pool large enough for a burst of requests, read as they come.
    snd_seq_set_client_pool_input (handle, inputPoolCells);
    const unsigned int type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
    const int in = snd_seq_create_simple_port (handle, getInputPortName().toRawUTF8(),
                                               SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, type);
    const int out = snd_seq_create_simple_port (handle, getOutputPortName().toRawUTF8(),
                                                SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
    int pipeEnds[2] = { -1, -1 };
    if (in < 0 || out < 0 || pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        failure = juce::String ("the sequencer refused the ports: ") + snd_strerror (in < 0 ? in : out);
        snd_seq_close (handle);
        return false;
    }
    sequencer = handle;
    client = snd_seq_client_id (handle);
    inputPort = in;
    outputPort = out;
    wakeRead = pipeEnds[0];
    wakeWrite = pipeEnds[1];
    {
        std::lock_guard<std::mutex> l (writerLock);
        writer = std::make_unique<AlsaEventWriter> (sequencer, outputPort);
    }

    // The host side of the simulator's in-process ports: its answers come to
    // bytesReceived, and what arrives at IN is sent to it.
    ports.openInput (ports.getInputNames().indexOf (SimulatedBrisane::inputPortName), *this);
    ports.openOutput (ports.getOutputNames().indexOf (SimulatedBrisane::outputPortName), *this);
    reader = std::thread ([this] { readerLoop(); });
    return true;
}

void SimulatedBrisaneAlsaPorts::close()
{
    if (reader.joinable())
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (wakeWrite, &byte, 1);
        reader.join();
    }
    // No answer is being written once the in-process input is closed.
    ports.closeInput();
    ports.closeOutput();
    {
        std::lock_guard<std::mutex> l (writerLock);
        writer.reset();
    }
    if (sequencer != nullptr)
        snd_seq_close (seq (sequencer));
    sequencer = nullptr;
    client = inputPort = outputPort = -1;
    for (int* fd : { &wakeRead, &wakeWrite })
        if (*fd >= 0)
        {
            ::close (*fd);
            *fd = -1;
        }
}

void SimulatedBrisaneAlsaPorts::bytesReceived (const juce::uint8* data, size_t size)
{
    juce::String failure;
    {
        std::lock_guard<std::mutex> l (writerLock);
        if (writer == nullptr || writer->write (data, size, failure))
            return;
    }
    if (onSendFailure)
        onSendFailure (failure);
}

void SimulatedBrisaneAlsaPorts::readerLoop()
{
    juce::Thread::setCurrentThreadName ("Simulated brisane ALSA IN");
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new (16, &decoder) < 0)
        return;
    snd_midi_event_no_status (decoder, 1); // every message whole, as it came

    const int count = snd_seq_poll_descriptors_count (seq (sequencer), POLLIN);
    std::vector<pollfd> fds ((size_t) count + 1);
    snd_seq_poll_descriptors (seq (sequencer), fds.data(), (unsigned int) count, POLLIN);
    fds[(size_t) count] = { wakeRead, POLLIN, 0 };

    std::vector<juce::uint8> bytes;
    for (;;)
    {
        if (::poll (fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds.back().revents != 0)
            break;
        bool gone = false;
        for (int i = 0; i < count; ++i)
            gone = gone || (fds[(size_t) i].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
        if (gone)
            break; // the sequencer itself went away: nothing will arrive any more
        // Everything queued, then once to the simulator: it assembles the messages itself.
        bytes.clear();
        for (;;)
        {
            snd_seq_event_t* event = nullptr;
            const int r = snd_seq_event_input (seq (sequencer), &event);
            if (r == -ENOSPC)
                continue; // the pool overran: what was lost is lost, read on
            if (r < 0 || event == nullptr)
                break;
            if (event->type == SND_SEQ_EVENT_SYSEX)
            {
                const auto* p = static_cast<const juce::uint8*> (event->data.ext.ptr);
                bytes.insert (bytes.end(), p, p + event->data.ext.len);
            }
            else
            {
                juce::uint8 message[16];
                const long n = snd_midi_event_decode (decoder, message, sizeof (message), event);
                if (n > 0)
                    bytes.insert (bytes.end(), message, message + n);
            }
        }
        if (!bytes.empty())
            ports.send (bytes.data(), bytes.size());
    }
    snd_midi_event_free (decoder);
}
} // namespace v58314_midi
