#include "archive/SimilarSounds.h"

#include "archive/SoundArchive.h"
#include "data/ProgramData.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace v58314_archive
{
// Weights in units of one unknown byte's step: a byte at its widest difference counts 255.
// The voice mode decides how the whole sound is played, the multi type what its third
// source is; the waves and the microtuning change its colour and its pitches.
const std::array<SimilarSounds::Choice, 5> SimilarSounds::choices{ {
    { 21, 4 * 255 },  // voice mode
    { 22, 2 * 255 },  // wave 1
    { 28, 2 * 255 },  // wave 2
    { 38, 3 * 255 },  // multi type
    { 122, 2 * 255 }, // microtuning
} };

namespace
{
int choiceIndexAt (int offset)
{
    for (size_t k = 0; k < SimilarSounds::choices.size(); ++k)
        if (SimilarSounds::choices[k].offset == offset)
            return (int) k;
    return -1;
}

int maximum()
{
    int total = 0;
    for (int offset = SimilarSounds::firstByte; offset < SimilarSounds::firstByte + SimilarSounds::byteCount; ++offset)
    {
        const int k = choiceIndexAt (offset);
        total += k >= 0 ? SimilarSounds::choices[(size_t) k].weight : 255;
    }
    return total;
}

// Nearer first; of two as near, the lower id first.
bool nearer (const SimilarSounds::Match& a, const SimilarSounds::Match& b)
{
    return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
}

// The sounds, their hidden flags and their records, in the order of their ids.
const char* const soundsAbove = "SELECT s.id, s.hidden, r.record FROM sounds s JOIN records r ON r.sound_id = s.id"
                                " WHERE s.id > ? ORDER BY s.id";
const char* const soundWithId = "SELECT s.id, s.hidden, r.record FROM sounds s JOIN records r ON r.sound_id = s.id"
                                " WHERE s.id = ?";

// A statement of this class's own, over the raw handle: the records are read straight
// from SQLite's buffer, a thousand bytes per sound.
class Statement
{
public:
    Statement (sqlite3* db, const char* sql) { sqlite3_prepare_v2 (db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize (statement); }
    Statement (const Statement&) = delete;
    Statement& operator= (const Statement&) = delete;
    bool isValid() const { return statement != nullptr; }
    sqlite3_stmt* get() const { return statement; }
    bool step()
    {
        code = sqlite3_step (statement);
        return code == SQLITE_ROW;
    }
    bool finished() const { return code == SQLITE_DONE; }

private:
    sqlite3_stmt* statement = nullptr;
    int code = SQLITE_OK;
};

// A read transaction around several statements, so they see one state of the archive.
class ReadTransaction
{
public:
    explicit ReadTransaction (sqlite3* database)
        : db (database)
    {
        began = sqlite3_get_autocommit (db) != 0 && sqlite3_exec (db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadTransaction()
    {
        if (began)
            sqlite3_exec (db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db;
    bool began = false;
};
} // namespace

const int SimilarSounds::maximumDistance = maximum();

int SimilarSounds::distance (const juce::uint8* a, const juce::uint8* b)
{
    int total = 0;
    for (int offset = firstByte; offset < firstByte + byteCount; ++offset)
    {
        const int k = choiceIndexAt (offset);
        if (k >= 0)
            total += a[offset] != b[offset] ? choices[(size_t) k].weight : 0;
        else
            total += std::abs ((int) a[offset] - (int) b[offset]);
    }
    return total;
}

void SimilarSounds::pack (const juce::uint8* record, juce::uint8* out, ChoiceBytes& choiceOut)
{
    std::memset (out, 0, packedSize);
    std::memcpy (out, record + firstByte, byteCount);
    choiceOut.fill (0);
    for (size_t k = 0; k < choices.size(); ++k)
    {
        const int at = choices[k].offset - firstByte;
        choiceOut[k] = out[at];
        out[at] = 0;
    }
}

int SimilarSounds::packedDistance (const juce::uint8* a, const ChoiceBytes& choicesA, const juce::uint8* b,
                                   const ChoiceBytes& choicesB)
{
    int total = 0;
#if defined(__SSE2__)
    // The sum of the bytes' differences, 16 at a time.
    __m128i sum = _mm_setzero_si128();
    for (int i = 0; i < packedSize; i += 16)
        sum = _mm_add_epi64 (sum, _mm_sad_epu8 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (a + i)),
                                                _mm_loadu_si128 (reinterpret_cast<const __m128i*> (b + i))));
    total = _mm_cvtsi128_si32 (sum) + _mm_cvtsi128_si32 (_mm_srli_si128 (sum, 8));
#else
    for (int i = 0; i < packedSize; ++i)
        total += std::abs ((int) a[i] - (int) b[i]);
#endif
    for (size_t k = 0; k < choices.size(); ++k)
        if (choicesA[k] != choicesB[k])
            total += choices[k].weight;
    return total;
}

SimilarSounds::SimilarSounds (SoundArchive& a)
    : archive (a)
{
}

juce::Result SimilarSounds::fail (const juce::String& what)
{
    return juce::Result::fail (what + ": " + archive.getDatabase().getLastError());
}

bool SimilarSounds::readChangeMark (std::pair<juce::int64, juce::int64>& mark)
{
    // The data version moves when another connection commits, the total of changes when
    // this one writes.
    auto* db = archive.getDatabase().getHandle();
    Statement version (db, "PRAGMA data_version");
    if (!version.isValid() || !version.step())
        return false;
    mark = { sqlite3_column_int64 (version.get(), 0), (juce::int64) sqlite3_total_changes (db) };
    return true;
}

juce::Result SimilarSounds::update()
{
    if (!archive.isOpen())
        return juce::Result::fail ("The archive is not open.");
    std::pair<juce::int64, juce::int64> mark;
    if (!readChangeMark (mark))
        return fail ("The archive cannot be read");
    if (loaded && mark == changeMark)
        return juce::Result::ok();
    const auto r = loaded ? loadChanges() : loadAll();
    if (r.failed())
        return r;
    loaded = true;
    changeMark = mark;
    return juce::Result::ok();
}

bool SimilarSounds::append (const char* sql, juce::int64 bound)
{
    Statement select (archive.getDatabase().getHandle(), sql);
    if (!select.isValid())
        return false;
    sqlite3_bind_int64 (select.get(), 1, bound);
    std::array<juce::uint8, v58314_data::ProgramData::size> record{};
    while (select.step())
    {
        const auto* blob = static_cast<const juce::uint8*> (sqlite3_column_blob (select.get(), 2));
        const int size = sqlite3_column_bytes (select.get(), 2);
        // A short record counts as if its missing bytes were zero, as a program reads it.
        record.fill (0);
        if (blob != nullptr)
            std::memcpy (record.data(), blob, (size_t) juce::jlimit (0, (int) record.size(), size));
        ids.push_back (sqlite3_column_int64 (select.get(), 0));
        hidden.push_back (sqlite3_column_int (select.get(), 1) != 0 ? 1 : 0);
        packed.resize (packed.size() + packedSize);
        choiceBytes.emplace_back();
        pack (record.data(), packed.data() + packed.size() - packedSize, choiceBytes.back());
        ++soundsRead;
    }
    return select.finished();
}

juce::Result SimilarSounds::loadAll()
{
    ids.clear();
    packed.clear();
    choiceBytes.clear();
    hidden.clear();
    ReadTransaction reading (archive.getDatabase().getHandle());
    if (!append (soundsAbove, 0))
        return fail ("The archive's sounds cannot be read");
    ++fullLoads;
    return juce::Result::ok();
}

juce::Result SimilarSounds::loadChanges()
{
    auto* db = archive.getDatabase().getHandle();
    ReadTransaction reading (db);
    if (!append (soundsAbove, ids.empty() ? 0 : ids.back()))
        return fail ("The archive's sounds cannot be read");

    Statement counting (db, "SELECT count(*) FROM sounds");
    if (!counting.isValid() || !counting.step())
        return fail ("The archive's sounds cannot be counted");
    if ((size_t) sqlite3_column_int64 (counting.get(), 0) != ids.size())
    {
        // Some sound came in below the largest id (an add that staged its sounds merged after
        // another add), or one is gone: every id, to see which.
        std::vector<juce::int64> present;
        Statement all (db, "SELECT id FROM sounds ORDER BY id");
        while (all.isValid() && all.step())
            present.push_back (sqlite3_column_int64 (all.get(), 0));
        if (!all.finished())
            return fail ("The archive's sounds cannot be read");
        // Those gone are dropped; those missing are read one by one.
        size_t kept = 0;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            if (!std::binary_search (present.begin(), present.end(), ids[i]))
                continue;
            if (kept != i)
            {
                ids[kept] = ids[i];
                hidden[kept] = hidden[i];
                choiceBytes[kept] = choiceBytes[i];
                std::memmove (packed.data() + kept * packedSize, packed.data() + i * packedSize, packedSize);
            }
            ++kept;
        }
        ids.resize (kept);
        hidden.resize (kept);
        choiceBytes.resize (kept);
        packed.resize (kept * packedSize);
        const auto held = ids; // ascending
        for (auto id : present)
            if (!std::binary_search (held.begin(), held.end(), id) && !append (soundWithId, id))
                return fail ("The archive's sounds cannot be read");
        sortById();
    }
    return loadHidden();
}

juce::Result SimilarSounds::loadHidden()
{
    // The few hidden sounds, from the index of just those.
    std::vector<juce::int64> hiddenIds;
    Statement select (archive.getDatabase().getHandle(), "SELECT id FROM sounds WHERE hidden = 1");
    while (select.isValid() && select.step())
        hiddenIds.push_back (sqlite3_column_int64 (select.get(), 0));
    if (!select.finished())
        return fail ("The archive's hidden sounds cannot be read");
    std::fill (hidden.begin(), hidden.end(), 0);
    for (auto id : hiddenIds)
        if (const auto i = indexOf (id); i >= 0)
            hidden[(size_t) i] = 1;
    return juce::Result::ok();
}

void SimilarSounds::sortById()
{
    if (std::is_sorted (ids.begin(), ids.end()))
        return;
    std::vector<size_t> order (ids.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort (order.begin(), order.end(), [this] (size_t a, size_t b) { return ids[a] < ids[b]; });
    std::vector<juce::int64> newIds (ids.size());
    std::vector<juce::uint8> newPacked (packed.size());
    std::vector<ChoiceBytes> newChoices (choiceBytes.size());
    std::vector<char> newHidden (hidden.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        newIds[i] = ids[order[i]];
        newHidden[i] = hidden[order[i]];
        newChoices[i] = choiceBytes[order[i]];
        std::memcpy (newPacked.data() + i * packedSize, packed.data() + order[i] * packedSize, packedSize);
    }
    ids.swap (newIds);
    packed.swap (newPacked);
    choiceBytes.swap (newChoices);
    hidden.swap (newHidden);
}

ptrdiff_t SimilarSounds::indexOf (juce::int64 id) const
{
    const auto found = std::lower_bound (ids.begin(), ids.end(), id);
    return found != ids.end() && *found == id ? found - ids.begin() : -1;
}

bool SimilarSounds::findNearest (juce::int64 id, const Options& options, std::vector<Match>& matches) const
{
    matches.clear();
    const auto i = indexOf (id);
    if (i < 0)
        return false;
    // The record is rebuilt from the packed form: the search reads only that.
    std::array<juce::uint8, v58314_data::ProgramData::size> record{};
    std::memcpy (record.data() + firstByte, packed.data() + (size_t) i * packedSize, byteCount);
    for (size_t k = 0; k < choices.size(); ++k)
        record[(size_t) choices[k].offset] = choiceBytes[(size_t) i][k];
    matches = findNearest (record.data(), options, id);
    return true;
}

std::vector<SimilarSounds::Match> SimilarSounds::findNearest (const juce::uint8* record, const Options& options,
                                                              juce::int64 excluded) const
{
    const auto limit = (size_t) juce::jlimit (0, maximumLimit, options.limit);
    std::vector<Match> heap; // the farthest of the nearest so far on top
    heap.reserve (limit + 1);
    if (limit == 0)
        return heap;
    std::array<juce::uint8, packedSize> query;
    ChoiceBytes queryChoices;
    pack (record, query.data(), queryChoices);

    const size_t count = ids.size();
    for (size_t i = 0; i < count; ++i)
    {
        if ((hidden[i] != 0 && !options.includeHidden) || ids[i] == excluded)
            continue;
        const Match candidate{ ids[i], packedDistance (query.data(), queryChoices, packed.data() + i * packedSize,
                                                       choiceBytes[i]) };
        if (heap.size() < limit)
        {
            heap.push_back (candidate);
            std::push_heap (heap.begin(), heap.end(), nearer);
        }
        else if (nearer (candidate, heap.front()))
        {
            std::pop_heap (heap.begin(), heap.end(), nearer);
            heap.back() = candidate;
            std::push_heap (heap.begin(), heap.end(), nearer);
        }
    }
    std::sort_heap (heap.begin(), heap.end(), nearer);
    return heap;
}
} // namespace v58314_archive
