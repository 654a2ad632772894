/*
 * Opens a sequencer client with one port connected to the chosen destination and passes each write
 * to an event writer built on that port. The connection made on opening is the subscription the
 * writer later finds as its receiver. The object owns both the sequencer handle and the writer
 * that uses it.
 */
#include "midi/AlsaSequencerOutput.h"

#include <alsa/asoundlib.h>
#include <juce_events/juce_events.h>

bool AlsaSequencerOutput::parseIdentifier (const juce::String& identifier, int& client, int& port)
{
    const auto clientText = identifier.upToFirstOccurrenceOf ("-", false, false);
    const auto portText = identifier.fromFirstOccurrenceOf ("-", false, false);
    // Without a dash the port text is empty, and a second dash fails the digit check, so "128" and
    // "1-2-3" are refused while "128-0" gives 128 and 0. Three digits at most keep the conversion
    // from overflowing; "300-0" fails only at the range check, after both numbers have been
    // written.
    if (clientText.isEmpty() || portText.isEmpty() || !clientText.containsOnly ("0123456789") ||
        !portText.containsOnly ("0123456789") || clientText.length() > 3 || portText.length() > 3)
        return false;
    client = clientText.getIntValue();
    port = portText.getIntValue();
    return client < 256 && port < 256;
}

juce::String AlsaSequencerOutput::clientNameForThisProcess()
{
    // As the framework names its own client, so both show as one program.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName();
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName();
}

std::unique_ptr<AlsaSequencerOutput> AlsaSequencerOutput::open (const juce::String& identifier,
                                                                const juce::String& clientName)
{
    int destinationClient = 0, destinationPort = 0;
    if (!parseIdentifier (identifier, destinationClient, destinationPort))
        return nullptr;
    snd_seq_t* handle = nullptr;
    // In non-blocking mode a full sequencer answers -EAGAIN instead of holding the thread; the
    // writer retries on it.
    if (snd_seq_open (&handle, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0)
        return nullptr;
    snd_seq_set_client_name (handle, clientName.toRawUTF8());
    // Readable by our own connection only: another program cannot subscribe to it, so
    // it is no port the lists show (and its coming and going is no port change).
    const int port = snd_seq_create_simple_port (handle, clientName.toRawUTF8(), SND_SEQ_PORT_CAP_READ,
                                                 SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0 || snd_seq_connect_to (handle, port, destinationClient, destinationPort) < 0)
    {
        snd_seq_close (handle);
        return nullptr;
    }
    // From here the object owns the handle, and its destructor closes it.
    std::unique_ptr<AlsaSequencerOutput> output (new AlsaSequencerOutput());
    output->sequencer = handle;
    output->port = port;
    output->writer = std::make_unique<AlsaEventWriter> (handle, port);
    return output;
}

AlsaSequencerOutput::~AlsaSequencerOutput()
{
    // The writer holds the same handle, so it goes before the sequencer is closed.
    writer.reset();
    if (sequencer != nullptr)
        snd_seq_close (static_cast<snd_seq_t*> (sequencer));
}

bool AlsaSequencerOutput::write (const juce::uint8* data, size_t size, juce::String& failure)
{
    return writer->write (data, size, failure);
}

void AlsaSequencerOutput::stop() { writer->stop(); }

void AlsaSequencerOutput::peerAnswered() { writer->peerAnswered(); }
