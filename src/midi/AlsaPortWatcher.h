#pragma once

#include "midi/MidiPortBackend.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

// Watches the ALSA sequencer's announcements (System:Announce) for MIDI ports that
// appear or disappear and tells a listener. A thread of its own sleeps in poll() on
// the sequencer and on a wake-up pipe: it costs nothing while no port changes. Only
// ports another program could connect to count (the ones the port lists show); the
// private ports through which this program opens a device are left out.
class AlsaPortWatcher
{
public:
    AlsaPortWatcher() = default;
    ~AlsaPortWatcher();

    // Opens a sequencer client of its own and starts the thread; false (quietly) when
    // there is no sequencer, as on a machine without sound hardware.
    bool start (MidiPortBackend::PortChangeListener& listener);
    // Ends the thread; the listener is not called after this returns.
    void stop();
    bool isRunning() const { return thread.joinable(); }

private:
    void run();
    bool handleEvent (void* event); // true when a listed port came or went
    bool isListedPort (int client, int port);
    void readPorts();

    void* sequencer = nullptr; // snd_seq_t, kept out of this header
    int wakeRead = -1, wakeWrite = -1;
    MidiPortBackend::PortChangeListener* listener = nullptr;
    std::set<std::pair<int, int>> listedPorts; // client and port of every port the lists show
    std::thread thread;
};
