#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace v58314_file
{
// The two files every SysEx tool trades: a .syx file (complete F0 ... F7 messages one
// after another) and a standard MIDI file carrying the same messages as SysEx events.
// This class knows the bytes of the files only; what the messages mean is for the
// SysEx catalogue above.
class SysExMessageFile
{
public:
    // Larger files are refused unread: a whole memory is well under one megabyte.
    static constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    struct Message
    {
        size_t offset = 0;       // where the message starts in the file
        juce::MemoryBlock bytes; // F0 ... F7 (complete), or what there was (truncated)
    };

    struct Contents
    {
        bool midiFile = false;
        std::vector<Message> messages;  // complete, in file order
        std::vector<Message> truncated; // begun and never ended
        size_t ignoredBytes = 0;        // bytes outside any message, real-time bytes inside
    };

    // A .syx image: a status byte inside a message ends it as truncated; real-time bytes
    // (F8..FF) inside a message are dropped, as a MIDI receiver drops them.
    static Contents parseSyx (const juce::uint8* data, size_t size);
    // A standard MIDI file image (any format, every track): the SysEx events, also when
    // split into continuation packets; channel messages (with running status) and meta
    // events are skipped. A damaged track ends where the damage starts. False when the
    // image has no MIDI file header.
    static bool parseMidiFile (const juce::uint8* data, size_t size, Contents& contents);
    static bool isMidiFile (const juce::uint8* data, size_t size);

    // Reads either kind (a MIDI file is told by its header, not by its name).
    // A file read result code, 0 on success.
    static int read (const juce::File& file, Contents& contents);

    static juce::MemoryBlock makeSyx (const std::vector<juce::MemoryBlock>& messages);
    // Format 0, one track; each message is spaced after the one before by the time it
    // takes on a MIDI cable plus a tenth of a second, so a player does not flood the receiver.
    static juce::MemoryBlock makeMidiFile (const std::vector<juce::MemoryBlock>& messages);
    // Written atomically; a file write result code.
    static int write (const juce::File& file, const std::vector<juce::MemoryBlock>& messages, bool midiFile);

    // "NNN Name.syx" (or .mid) for program slot 0..499 shown as NNN = slot + 1: characters
    // a file system refuses become "_", blanks at the ends go.
    static juce::String programFileName (int slot, const juce::String& name, bool midiFile);
};
} // namespace v58314_file
