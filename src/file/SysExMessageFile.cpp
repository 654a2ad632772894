/*
 * Converts between lists of SysEx messages and two byte images: a plain run of messages, or a
 * standard MIDI file. Reading loads the file under a size cap, picks the parser by the header
 * bytes and sorts the result into complete messages, truncated ones and a count of ignored bytes.
 * The MIDI parser walks the chunks and gives each track to parseTrack, which goes back to the
 * plain parser for escape events. Writing builds the full image in memory before the atomic write.
 */
#include "file/SysExMessageFile.h"

#include "base/BoundedFileReader.h"
#include "file/FileReaderWriter.h"

namespace v58314_file
{
namespace
{
using Bytes = const juce::uint8*;

// Needs four readable bytes at b. Each byte is widened before its shift, since a promoted int
// shifted by 24 could run into the sign bit.
juce::uint32 bigEndian32 (Bytes b)
{
    return ((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) | ((juce::uint32) b[2] << 8) | b[3];
}

// A variable-length quantity of at most four bytes inside [pos, end); false when it runs
// past the end or is longer.
bool readQuantity (Bytes data, size_t& pos, size_t end, juce::uint32& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (pos >= end)
            return false;
        const auto b = data[pos++];
        // Seven bits per byte, high group first; a set top bit means more follow. Bytes 81 48 give
        // (1 << 7) | 0x48 = 200.
        value = (value << 7) | (b & 0x7F);
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

// Collects seven-bit groups from the low end, then writes them backwards with the top bit set on
// all but the last: 200 gives 81 48. Zero still writes one byte, because the loop runs before it
// tests.
void writeQuantity (juce::MemoryOutputStream& out, juce::uint32 value)
{
    juce::uint8 groups[5];
    int n = 0;
    do
    {
        groups[n++] = (juce::uint8) (value & 0x7F);
        value >>= 7;
    } while (value != 0 && n < 5);
    while (--n > 0)
        out.writeByte ((char) (groups[n] | 0x80));
    out.writeByte ((char) groups[0]);
}

// The SysEx events of one track in [pos, end).
void parseTrack (Bytes data, size_t pos, size_t end, SysExMessageFile::Contents& contents)
{
    // The last channel status, reused by events that begin with a data byte; 0 means none is in
    // force.
    juce::uint8 running = 0;
    SysExMessageFile::Message pending; // a message split into continuation packets
    bool open = false;
    auto closeOpen = [&]
    {
        if (open)
            contents.truncated.push_back (std::move (pending));
        pending = {};
        open = false;
    };

    while (pos < end)
    {
        juce::uint32 delta = 0;
        if (!readQuantity (data, pos, end, delta) || pos >= end)
            break;
        // Message offsets point at the event's status byte, after its delta time.
        const size_t eventOffset = pos;
        const auto status = data[pos];
        if (status == 0xFF || status == 0xF0 || status == 0xF7)
        {
            ++pos;
            if (status == 0xFF)
            {
                if (pos >= end)
                    break;
                ++pos; // the meta event's type
            }
            juce::uint32 length = 0;
            // Compared with what is left instead of added to pos, so a huge length cannot wrap;
            // past this test the body lies wholly inside the track.
            if (!readQuantity (data, pos, end, length) || length > end - pos)
                break;
            // SysEx and meta events cancel running status, so a data byte right after one ends the
            // track.
            running = 0;
            const Bytes body = data + pos;
            pos += length;
            // A meta event leaves an open message open, so packets on either side of it still
            // join.
            if (status == 0xFF)
                continue;
            if (status == 0xF0)
            {
                // A new F0 while a message is open means that one never got its F7.
                closeOpen();
                pending.offset = eventOffset;
                // The F0 is the event's status and not part of its body, so it is put back here.
                pending.bytes.append ("\xF0", 1);
                open = true;
            }
            else if (!open)
            {
                // An escape: raw bytes, taken when they hold whole messages.
                auto escaped = SysExMessageFile::parseSyx (body, length);
                // The parser's offsets count from the escape's body, so they are replaced by the
                // event's own; several messages from one escape share it.
                for (auto& m : escaped.messages)
                    contents.messages.push_back ({ eventOffset, std::move (m.bytes) });
                for (auto& m : escaped.truncated)
                    contents.truncated.push_back ({ eventOffset, std::move (m.bytes) });
                contents.ignoredBytes += escaped.ignoredBytes;
                continue;
            }
            // The body of a message or of its next packet: it ends at F7; a status byte
            // before that makes it truncated.
            for (juce::uint32 i = 0; i < length && open; ++i)
            {
                const auto c = body[i];
                if (c >= 0xF8)
                    ++contents.ignoredBytes;
                else if (c == 0xF7)
                {
                    pending.bytes.append (&c, 1);
                    contents.messages.push_back (std::move (pending));
                    pending = {};
                    open = false;
                    // What follows the F7 in this packet is ignored: length 5 with F7 at i = 3
                    // counts 5 - 3 - 1 = 1 byte.
                    contents.ignoredBytes += length - i - 1;
                }
                else if (c >= 0x80)
                {
                    closeOpen();
                    // The status byte itself counts here, hence no - 1. closeOpen has cleared
                    // open, which ends the loop.
                    contents.ignoredBytes += length - i;
                }
                else
                    pending.bytes.append (&c, 1);
            }
            // A body that ran out without F7 leaves the message open for a later F7 event.
            continue;
        }

        // A channel message, with its status or in running status.
        if (status >= 0xF0)
            break; // system common bytes have no place in a file: the track is damaged
        if (status >= 0x80)
        {
            // Only an explicit status is stepped over; in running status pos is already at the
            // first data byte.
            running = status;
            ++pos;
        }
        else if (running == 0)
            break;
        const int kind = running & 0xF0;
        const size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (dataBytes > end - pos)
            break;
        pos += dataBytes;
    }
    // A message never carries over into the next track.
    closeOpen();
}
} // namespace

// Seeks an F0, then runs to F7, another status byte or the end. That status byte is not consumed,
// so the outer loop sees it again: F0 01 F0 02 F7 gives the truncated F0 01 and the complete F0 02
// F7.
SysExMessageFile::Contents SysExMessageFile::parseSyx (const juce::uint8* data, size_t size)
{
    Contents contents;
    size_t i = 0;
    while (i < size)
    {
        if (data[i] != 0xF0)
        {
            ++contents.ignoredBytes;
            ++i;
            continue;
        }
        Message message;
        message.offset = i;
        const size_t start = i++;
        bool complete = false;
        while (i < size)
        {
            const auto c = data[i];
            if (c >= 0xF8)
            {
                ++contents.ignoredBytes;
                ++i;
                continue;
            }
            if (c >= 0x80 && c != 0xF7)
                break; // a status byte: the next message or other MIDI begins here
            ++i;
            if (c == 0xF7)
            {
                complete = true;
                break;
            }
        }
        // Copied without the real-time bytes.
        message.bytes.ensureSize (i - start);
        size_t n = 0;
        for (size_t k = start; k < i; ++k)
            if (data[k] < 0xF8)
                message.bytes[n++] = (char) data[k];
        // The block was sized for the whole span, real-time bytes included, so it is cut to the n
        // bytes kept.
        message.bytes.setSize (n);
        (complete ? contents.messages : contents.truncated).push_back (std::move (message));
    }
    return contents;
}

bool SysExMessageFile::isMidiFile (const juce::uint8* data, size_t size)
{
    // Eight bytes of chunk header plus six of data make 14; testing the size first keeps the other
    // two reads inside the image.
    return size >= 14 && std::memcmp (data, "MThd", 4) == 0 && bigEndian32 (data + 4) >= 6;
}

bool SysExMessageFile::parseMidiFile (const juce::uint8* data, size_t size, Contents& contents)
{
    contents = {};
    contents.midiFile = true;
    if (!isMidiFile (data, size))
        return false;
    const auto headerLength = bigEndian32 (data + 4);
    if (headerLength > size - 8)
        return true; // a header and nothing else
    size_t pos = 8 + headerLength;
    // pos never passes size, here or after a chunk, so the subtraction cannot wrap.
    while (size - pos >= 8)
    {
        const auto length = bigEndian32 (data + pos + 4);
        const bool track = std::memcmp (data + pos, "MTrk", 4) == 0;
        const size_t start = pos + 8;
        // A chunk claiming more than is left is clipped to the image, so a file cut short still
        // yields its earlier messages.
        const size_t end = length > size - start ? size : start + length;
        if (track)
            parseTrack (data, start, end, contents);
        else
            contents.ignoredBytes += end - start;
        pos = end;
    }
    contents.ignoredBytes += size - pos;
    return true;
}

int SysExMessageFile::read (const juce::File& file, Contents& contents)
{
    contents = {};
    juce::MemoryBlock image;
    const auto read = application::BoundedFileReader::read (file, (size_t) maximumFileSize, image);
    if (read == application::BoundedFileReader::Result::tooLarge)
        return file::readInvalidType;
    if (read != application::BoundedFileReader::Result::ok)
        return file::readOpenFile;
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    // With the header already tested, parseMidiFile cannot return false, so its result is not
    // needed.
    if (isMidiFile (bytes, image.getSize()))
        parseMidiFile (bytes, image.getSize(), contents);
    else
        contents = parseSyx (bytes, image.getSize());
    return file::readNoError;
}

juce::MemoryBlock SysExMessageFile::makeSyx (const std::vector<juce::MemoryBlock>& messages)
{
    juce::MemoryOutputStream out;
    for (auto& m : messages)
        out.write (m.getData(), m.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock SysExMessageFile::makeMidiFile (const std::vector<juce::MemoryBlock>& messages)
{
    constexpr int ticksPerQuarter = 96;
    // The tempo event below states this same value in its bytes; the two must change together.
    constexpr int microsecondsPerQuarter = 500000;
    constexpr int microsecondsPerByte = 320; // ten bits at 31,250 baud
    constexpr int pauseMicroseconds = 100000;

    juce::MemoryOutputStream track;
    // Tempo 120 beats per minute, said once so every player agrees on the spacing.
    const juce::uint8 tempo[] = { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
    track.write (tempo, sizeof (tempo));
    size_t previousSize = 0;
    for (auto& m : messages)
    {
        const auto* b = static_cast<const juce::uint8*> (m.getData());
        // Skipped blocks leave previousSize alone and so add no time.
        if (m.getSize() < 2 || b[0] != 0xF0)
            continue;
        // Delta times run from start to start, so the wait includes sending the previous message:
        // after 1000 bytes, 1000 * 320 + 100000 = 420000 microseconds.
        const juce::int64 wait =
            previousSize == 0 ? 0 : (juce::int64) previousSize * microsecondsPerByte + pauseMicroseconds;
        // Rounded up so the pause is never shortened: 420000 microseconds are 80.64 ticks and
        // become 81.
        const auto ticks =
            (juce::uint32) ((wait * ticksPerQuarter + microsecondsPerQuarter - 1) / microsecondsPerQuarter);
        writeQuantity (track, ticks);
        track.writeByte ((char) 0xF0);
        // The length leaves out the F0, which was just written as the event's status.
        writeQuantity (track, (juce::uint32) (m.getSize() - 1));
        track.write (b + 1, m.getSize() - 1);
        previousSize = m.getSize();
    }
    const juce::uint8 endOfTrack[] = { 0x00, 0xFF, 0x2F, 0x00 };
    track.write (endOfTrack, sizeof (endOfTrack));

    juce::MemoryOutputStream file;
    file.write ("MThd", 4);
    file.writeIntBigEndian (6);
    file.writeShortBigEndian (0); // format 0
    file.writeShortBigEndian (1); // one track
    file.writeShortBigEndian (ticksPerQuarter);
    file.write ("MTrk", 4);
    // The length is known only once all events are in, which is why the track has its own stream.
    file.writeIntBigEndian ((int) track.getDataSize());
    file.write (track.getData(), track.getDataSize());
    return file.getMemoryBlock();
}

int SysExMessageFile::write (const juce::File& file, const std::vector<juce::MemoryBlock>& messages, bool midiFile)
{
    const auto image = midiFile ? makeMidiFile (messages) : makeSyx (messages);
    return file::writeFileAtomically (file, image.getData(), image.getSize());
}

// Slot 6 named "A/B" gives "007 A_B.syx"; a blank name gives "007.syx".
juce::String SysExMessageFile::programFileName (int slot, const juce::String& name, bool midiFile)
{
    juce::String safe;
    for (auto c : name.trim())
        safe += (juce::String ("/\\:*?\"<>|").containsChar (c) || c < 0x20) ? (juce::juce_wchar) '_' : c;
    safe = safe.trim();
    const auto number = juce::String (slot + 1).paddedLeft ('0', 3);
    return (safe.isEmpty() ? number : number + " " + safe) + (midiFile ? ".mid" : ".syx");
}
} // namespace v58314_file
