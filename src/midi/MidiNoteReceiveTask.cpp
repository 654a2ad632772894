/*
 * Carries note events from the port's callback to the listeners through a ring of 16-bit codes:
 * shortMessageReceived encodes, store writes and triggers an update, handleAsyncUpdate drains.
 */
#include "midi/MidiNoteReceiveTask.h"

namespace v58314_midi
{
MidiNoteReceiveTask::MidiNoteReceiveTask (CVTXMidi& p)
    : port (p)
{
    writeIndex = 0;
    readIndex = 0;
    port.addListener (this);
}

MidiNoteReceiveTask::~MidiNoteReceiveTask()
{
    // Unregistered first, since a message arriving later would trigger another update after the
    // cancel.
    port.removeListener (this);
    cancelPendingUpdate();
}

void MidiNoteReceiveTask::shortMessageReceived (CVTXMidi*, const CVTXMidiMessage& message)
{
    const int status = message.getStatus() & 0xF0;
    const int note = message.getData1() & 0x7F;
    // Note 60 with velocity 0 counts as a release and becomes 0x803C.
    if (status == 0x90)
        store ((juce::uint16) ((message.getData2() != 0 ? 0x9000 : 0x8000) + note));
    else if (status == 0x80)
        store ((juce::uint16) (0x8000 + note));
}

void MidiNoteReceiveTask::store (juce::uint16 event)
{
    const auto w = writeIndex.load();
    ring[w] = event;
    // Moved on only after the slot is filled, as the reader stops at this index.
    writeIndex = (juce::uint16) ((w + 1) % ringSize);
    triggerAsyncUpdate();
}

void MidiNoteReceiveTask::handleAsyncUpdate()
{
    // Loops because several triggers may merge into one call.
    while (readIndex.load() != writeIndex.load())
    {
        const auto r = readIndex.load();
        const auto event = ring[r];
        readIndex = (juce::uint16) ((r + 1) % ringSize);

        const int note = event & 0x7F;
        const bool on = (event & 0xF000) == 0x9000;
        callListeners ([note, on] (MidiNoteReceiveTaskListener& l) { l.noteReceived (note, on); });
    }
}
} // namespace v58314_midi
