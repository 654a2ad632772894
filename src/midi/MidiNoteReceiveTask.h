#pragma once

#include "base/ListenerHolder.h"
#include "midi/CVTXMidi.h"

#include <array>
#include <atomic>
#include <juce_events/juce_events.h>

namespace v58314_midi
{
class KbdGuidDisplayComponentListener
{
public:
    virtual ~KbdGuidDisplayComponentListener() = default;
    virtual void noteChanged (int noteNumber) = 0;
};

// Notes played on the synthesizer, for the keyboard guide of the tuning editor: the
// delivery thread writes note events into a ring, the message thread reads them and
// keeps which notes and pitch classes are held.
class MidiNoteReceiveTask : public juce::AsyncUpdater,
                            public CVTXMidiListener,
                            public ListenerHolder<KbdGuidDisplayComponentListener>
{
public:
    static constexpr int ringSize = 512;

    explicit MidiNoteReceiveTask (CVTXMidi& port);
    ~MidiNoteReceiveTask() override;

    void shortMessageReceived (CVTXMidi*, const CVTXMidiMessage& message) override;
    void handleAsyncUpdate() override;

    // Shared by every receiver, as the keyboard guide reads them.
    static bool isNoteHeld (int note) { return juce::isPositiveAndBelow (note, 128) && heldNotes[(size_t) note]; }
    static bool isPitchClassHeld (int pitchClass)
    {
        return juce::isPositiveAndBelow (pitchClass, 12) && heldPitchClasses[(size_t) pitchClass];
    }
    // The octave page the tuning editor shows for a scale: notes 12 × page .. 12 × page + 11.
    static inline int selectedOctavePage = 5;

    // The tuning editor clears the highlights when its page comes to the front.
    static void clearHeldNotes() { heldNotes.fill (false); }
    static void clearHeldPitchClasses() { heldPitchClasses.fill (false); }

private:
    void store (juce::uint16 event);

    CVTXMidi& port;
    static inline std::array<juce::uint16, ringSize> ring{};
    static inline std::atomic<juce::uint16> writeIndex{ 0 }, readIndex{ 0 };
    static inline std::array<bool, 128> heldNotes{};
    static inline std::array<bool, 12> heldPitchClasses{};
};

// The note receiver of one tuning editor.
class NoteOnOffReceiver : public MidiNoteReceiveTask
{
public:
    NoteOnOffReceiver (CVTXMidi& port, void* owner)
        : MidiNoteReceiveTask (port)
        , owner (owner)
    {
    }
    void* getOwner() const { return owner; }

private:
    void* owner;
};
} // namespace v58314_midi
