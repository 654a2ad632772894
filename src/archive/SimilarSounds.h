#pragma once

#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>
#include <vector>

struct sqlite3;

namespace v58314_archive
{
class SoundArchive;

// The sounds of the archive nearest to one sound by their sound parameters (the 140 bytes
// of the record from offset 16 on; the name and the sequence are not compared). The
// distance is an integer, so a search is exact: the sounds it returns are the first ones
// of every other sound ordered by distance, then by id.
//
// The parameters of every sound are held in memory, packed (144 bytes each), and a search
// compares all of them, keeping the nearest in a bounded heap. They are read from the
// archive once and kept in step with it: before a search, a change since the last one (by
// this connection or another) reads what was added and which sounds are hidden now.
// One thread at a time; the archive's connection is that thread's.
class SimilarSounds
{
public:
    // The sound parameters in the record.
    static constexpr int firstByte = 16, byteCount = 140;

    // A known parameter that is a choice among a few values: the same value or not, nothing
    // in between. Offsets are in the record.
    struct Choice
    {
        int offset;
        int weight;
    };
    // Voice mode, wave 1, wave 2, multi type and microtuning, each as heavy as several
    // unknown bytes at their widest difference (255).
    static const std::array<Choice, 5> choices;
    // The largest distance two sounds can have.
    static const int maximumDistance;

    // The distance of two 1024-byte records (the same definition a search uses).
    static int distance (const juce::uint8* recordA, const juce::uint8* recordB);

    struct Match
    {
        juce::int64 id = 0;
        int distance = 0;
        bool operator== (const Match& other) const { return id == other.id && distance == other.distance; }
    };

    struct Options
    {
        int limit = defaultLimit;
        bool includeHidden = false; // hidden sounds are left out unless asked for
    };
    static constexpr int defaultLimit = 20, maximumLimit = 500;

    explicit SimilarSounds (SoundArchive& archive);

    // Brings the parameters held in step with the archive: reads them all the first time,
    // afterwards only when the archive changed since the last call, and then only the
    // sounds added since and which sounds are hidden.
    juce::Result update();

    // The nearest other sounds to sound `id`, after update(); false when the archive has no
    // such sound (the sound itself may be hidden).
    bool findNearest (juce::int64 id, const Options& options, std::vector<Match>& matches) const;
    // The nearest sounds to a record's sound parameters, `excluded` left out.
    std::vector<Match> findNearest (const juce::uint8* record, const Options& options, juce::int64 excluded = 0) const;

    // How many sounds are held (tests, benchmarks).
    size_t size() const { return ids.size(); }
    // How many times all of them were read, and how many single sounds were read since
    // (tests: an update after a change reads only what it must).
    int getFullLoads() const { return fullLoads; }
    juce::int64 getSoundsRead() const { return soundsRead; }

private:
    // A sound's parameters in the packed form: the bytes compared by their difference, with
    // the choices' bytes zero and four zero bytes after, and the choices' bytes apart.
    static constexpr int packedSize = 144;
    using ChoiceBytes = std::array<juce::uint8, 8>;
    static void pack (const juce::uint8* record, juce::uint8* packed, ChoiceBytes& choiceBytes);
    static int packedDistance (const juce::uint8* a, const ChoiceBytes& choicesA, const juce::uint8* b,
                               const ChoiceBytes& choicesB);

    juce::Result loadAll();
    // Reads the sounds with ids above the largest one held, then, when the count still
    // differs from the archive's (a sound merged in under a lower id, or one gone), every id
    // to see which.
    juce::Result loadChanges();
    juce::Result loadHidden();
    // Appends the sounds the statement yields (id, hidden, record); false on an error.
    bool append (const char* sql, juce::int64 bound);
    // Orders the sounds by id again after some came in out of order.
    void sortById();
    juce::Result fail (const juce::String& what);
    // A number that changes whenever the archive's content may have changed.
    bool readChangeMark (std::pair<juce::int64, juce::int64>& mark);
    ptrdiff_t indexOf (juce::int64 id) const;

    SoundArchive& archive;
    std::vector<juce::int64> ids; // ascending
    std::vector<juce::uint8> packed;
    std::vector<ChoiceBytes> choiceBytes;
    std::vector<char> hidden;
    bool loaded = false;
    std::pair<juce::int64, juce::int64> changeMark{ -1, -1 };
    int fullLoads = 0;
    juce::int64 soundsRead = 0;
};
} // namespace v58314_archive
