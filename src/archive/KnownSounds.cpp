/*
 * Remembers known sounds, each with an id and the names it was added under. keyOf hashes a sound's
 * identity bytes to a 128-bit key, using random bytes drawn once per process, and find, add and
 * addAll work on such keys. A key has meaning only within the running process, so it must not be
 * stored.
 */
#include "archive/KnownSounds.h"

#include "data/SoundIdentity.h"

#include <algorithm>
#include <cstring>
#include <sys/random.h>

namespace v58314_archive
{
namespace
{
using u64 = juce::uint64;

inline u64 rotate (u64 x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState
{
    u64 v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = rotate (v1, 13);
        v1 ^= v0;
        v0 = rotate (v0, 32);
        v2 += v3;
        v3 = rotate (v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotate (v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotate (v1, 17);
        v1 ^= v2;
        v2 = rotate (v2, 32);
    }

    void absorb (u64 m)
    {
        v3 ^= m;
        round();
        round();
        v0 ^= m;
    }
};

inline u64 readLittleEndian (const unsigned char* p)
{
    u64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// SipHash-2-4 with its 128-bit output.
KnownSounds::Key sipHash128 (const unsigned char* data, size_t size, u64 k0, u64 k1)
{
    SipState s{ k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL ^ 0xee, k0 ^ 0x6c7967656e657261ULL,
                k1 ^ 0x7465646279746573ULL };
    const size_t whole = size - size % 8;
    for (size_t i = 0; i < whole; i += 8)
        s.absorb (readLittleEndian (data + i));
    // The final block holds the leftover bytes at the bottom and the low byte of the size at the
    // top: for 11 bytes, bytes 8 to 10 fill bits 0 to 23 and the 11 sits in bits 56 to 63. It is
    // absorbed even when no bytes are left over.
    u64 last = (u64) (size & 0xff) << 56;
    for (size_t i = whole; i < size; ++i)
        last |= (u64) data[i] << (8 * (i - whole));
    s.absorb (last);
    s.v2 ^= 0xee;
    for (int i = 0; i < 4; ++i)
        s.round();
    KnownSounds::Key key;
    key.low = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    s.v1 ^= 0xdd;
    for (int i = 0; i < 4; ++i)
        s.round();
    key.high = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    return key;
}

struct ProcessKey
{
    u64 k0, k1;
};

const ProcessKey& processKey()
{
    // Set up once, on first use, even with several threads calling. All keys must come from the
    // same bytes, or equal sounds would not match.
    static const ProcessKey key = []
    {
        juce::uint8 bytes[16]{};
        if (getrandom (bytes, sizeof (bytes), 0) != (ssize_t) sizeof (bytes))
        {
            juce::Random random;
            random.setSeedRandomly();
            for (auto& b : bytes)
                b = (juce::uint8) random.nextInt (256);
        }
        ProcessKey k{};
        std::memcpy (&k.k0, bytes, 8);
        std::memcpy (&k.k1, bytes + 8, 8);
        return k;
    }();
    return key;
}
} // namespace

KnownSounds::Key KnownSounds::keyOf (const v58314_data::ProgramData& program)
{
    const auto sound = v58314_data::SoundIdentity::soundBytes (program);
    const auto& key = processKey();
    return sipHash128 (reinterpret_cast<const unsigned char*> (sound.data()), sound.size(), key.k0, key.k1);
}

KnownSounds::Found KnownSounds::find (const Key& key, const juce::String& name) const
{
    Found found;
    if (const auto known = sounds.find (key); known != sounds.end())
    {
        found.id = known->second.id;
        // A known sound under a new name gives its id with `named` false; the name must match
        // exactly.
        found.named =
            std::find (known->second.names.begin(), known->second.names.end(), name) != known->second.names.end();
    }
    return found;
}

void KnownSounds::add (const Key& key, juce::int64 id, const juce::String& name)
{
    auto& known = sounds[key];
    // A sound added again takes the latest id, while its names gather without duplicates.
    known.id = id;
    if (std::find (known.names.begin(), known.names.end(), name) == known.names.end())
        known.names.push_back (name);
}

void KnownSounds::addAll (const KnownSounds& other)
{
    // Where both sides know a sound, the id from `other` wins and the names are merged.
    for (const auto& [key, known] : other.sounds)
        for (const auto& name : known.names)
            add (key, known.id, name);
}
} // namespace v58314_archive
