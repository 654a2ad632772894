/*
 * Holds a microtuning for 128 notes or 12 pitch classes as packed 7-bit triples, edits it by raw
 * entry or by signed cents, and turns it into a sectioned container and back. The traits choose
 * entry count, section tags and XML root, so both kinds share one implementation. Each change of
 * the bytes also renews the digest, the MD5 hex of those bytes. The sign flags are view state
 * outside both: after setBytes or setEntry, getCents has to run before getNoteValue to bring an
 * entry's flag up to date.
 */
#pragma once

#include "data/Data.h"
#include "data/InformationXml.h"
#include "data/SerializedSection.h"

#include <array>
#include <juce_cryptography/juce_cryptography.h>

namespace v58314_data
{
// The tags are matched on loading: another containerTag gives wrongContainer, and a section with
// an unknown tag is skipped. Changing one therefore affects containers already written.
struct TuneScaleTraits
{
    static constexpr int noteCount = 128;
    static constexpr const char* containerTag = "dvrnTunS";
    static constexpr const char* dataTag = "dvrnTunSD";
    static constexpr const char* informationTag = "dvrnTunSI";
    static constexpr const char* informationRoot = "dovrane_TuneScaleInformation";
};

struct TuneOctTraits
{
    static constexpr int noteCount = 12;
    static constexpr const char* containerTag = "dvrnTunO";
    static constexpr const char* dataTag = "dvrnTunOD";
    static constexpr const char* informationTag = "dvrnTunOI";
    static constexpr const char* informationRoot = "dovrane_TuneOctInformation";
};

// Programmer and comment of a tuning.
template <class Traits>
struct TuneInformation
{
    juce::String programmer;
    juce::String comment;

    bool operator== (const TuneInformation& o) const { return programmer == o.programmer && comment == o.comment; }
};

template <class Traits>
struct TuneInformationXmlReaderWriter
{
    static std::unique_ptr<juce::XmlElement> createXml (const TuneInformation<Traits>& information)
    {
        return InformationXml::create (Traits::informationRoot, information.programmer, information.comment);
    }
    static bool readXml (const juce::XmlElement& element, TuneInformation<Traits>& information)
    {
        return InformationXml::read (element, Traits::informationRoot, information.programmer, information.comment);
    }
    static juce::String createDocument (const TuneInformation<Traits>& information)
    {
        return InformationXml::createDocument (Traits::informationRoot, information.programmer, information.comment);
    }
};

// A user tuning: note entries of three 7-bit bytes (Note, Cent-H, Cent-L), the
// pitch being Note + (Cent-H × 128 + Cent-L) / 16384 semitones. A scale has one
// entry per MIDI note, an octave one per pitch class. Beside each note the cents
// view keeps a sign flag that says the shown note is one above the stored one.
template <class Traits>
class TuneData : public data::Data, public data::SerializableData
{
public:
    static constexpr int noteCount = Traits::noteCount;
    static constexpr int size = noteCount * 3;
    using Information = TuneInformation<Traits>;

    TuneData() { reset(); }

    // Equal temperament: entry n = (n, 0, 0).
    void reset()
    {
        for (int n = 0; n < noteCount; ++n)
            setRawEntry (n, n, 0, 0);
        // The information texts are not touched, so a reset tuning keeps its programmer and
        // comment.
        flags.fill (0);
        updateDigest();
    }

    // Points at size bytes inside this object; later edits show through the pointer.
    const juce::uint8* getBytes() const { return bytes.data(); }

    // The first min(size, block size) bytes, masked to 7 bits; the rest zero.
    void setBytes (const juce::MemoryBlock& block)
    {
        bytes.fill (0);
        const auto count = std::min (block.getSize(), (size_t) size);
        for (size_t i = 0; i < count; ++i)
            bytes[i] = (juce::uint8) (block[i] & 0x7F);
        updateDigest();
    }

    // No length is checked: raw must point to at least size bytes, 384 for a scale and 36 for an
    // octave.
    void setBytes (const juce::uint8* raw)
    {
        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (juce::uint8) (raw[i] & 0x7F);
        updateDigest();
    }

    juce::uint8 getNote (int n) const { return valid (n) ? (juce::uint8) (bytes[(size_t) n * 3] & 0x7F) : 0; }
    juce::uint8 getCentH (int n) const { return valid (n) ? (juce::uint8) (bytes[(size_t) n * 3 + 1] & 0x7F) : 0; }
    juce::uint8 getCentL (int n) const { return valid (n) ? (juce::uint8) (bytes[(size_t) n * 3 + 2] & 0x7F) : 0; }
    // The 14-bit fraction of a semitone, 0..16383: Cent-H 64 with Cent-L 0 gives 8192, half a
    // semitone.
    int getFraction (int n) const { return getCentH (n) * 128 + getCentL (n); }

    void setEntry (int n, int note, int centH, int centL)
    {
        if (!valid (n))
            return;
        setRawEntry (n, note, centH, centL);
        updateDigest();
    }

    // The cents view: −50..49, moving the sign into the note's flag.
    int getCents (int n)
    {
        if (!valid (n))
            return 0;
        // Adding 8192, half the divisor, rounds to the nearest cent. Fraction 12288 gives 75, so
        // the flag is set and −25 returned; 16383 gives 100, which reads as 0 cents of the next
        // note.
        const int c = (getFraction (n) * 100 + 8192) / 16384;
        flags[(size_t) n] = c >= 50 ? 1 : 0;
        return c >= 50 ? c - 100 : c;
    }

    // Note + flag: 59 with 75 cents reads as note 60, −25 cents.
    int getNoteValue (int n) const { return valid (n) ? getNote (n) + flags[(size_t) n] : 0; }

    void setCents (int n, int c)
    {
        if (!valid (n))
            return;
        // The stored note is kept, so going from 25 to −25 cents raises the shown note by one. To
        // reach a given shown note, set the cents first and call setNoteValue afterwards.
        flags[(size_t) n] = c < 0 ? 1 : 0;
        if (c < 0)
            c += 100;
        // For −25, c is 75 by now and f is 12288, stored as Cent-H 96 and Cent-L 0. The limit
        // keeps 100 cents, which would give 16384, within 14 bits.
        const int f = juce::jlimit (0, 16383, (c * 16384 + 50) / 100);
        setEntry (n, getNote (n), f / 128, f % 128);
    }

    void setNoteValue (int n, int note)
    {
        if (!valid (n))
            return;
        // Takes back the one that the flag adds: a shown 60 is stored as 59. Note 0 is stored as
        // it is, because −1 would be masked to 127.
        const int stored = flags[(size_t) n] != 0 && note != 0 ? note - 1 : note;
        setEntry (n, stored, getCentH (n), getCentL (n));
    }

    bool getSignFlag (int n) const { return valid (n) && flags[(size_t) n] != 0; }

    // Bytes and digest only: what the library copies between slots.
    void copyBodyFrom (const TuneData& other)
    {
        // The target keeps its own flags and information texts. The digest can be copied instead
        // of computed because it depends on the bytes alone.
        bytes = other.bytes;
        digest = other.digest;
    }

    const Information& getInformation() const { return information; }
    void setInformation (const Information& i) { information = i; }
    const juce::String& getDigest() const { return digest; }

    data::SerializedData serialize() const override
    {
        data::SerializedData result;
        data::SerializedSectionDataWriter writer (result);
        writer.addSection (Traits::dataTag, bytes.data(), bytes.size());
        writer.addTextSection (Traits::informationTag,
                               TuneInformationXmlReaderWriter<Traits>::createDocument (information));
        // Has to follow the last section, since the real header replaces the placeholder here.
        writer.finish (Traits::containerTag);
        return result;
    }

    // Success is zero, so the int must not be tested as a bool; deserialize makes that
    // translation.
    enum Result
    {
        succeeded = 0,
        wrongContainer = 1,
        unreadable = 2,
        badInformation = 3
    };

    int deserializeWithResult (const data::SerializedData& serialized)
    {
        data::SerializedSectionDataReader reader (serialized);
        if (!reader.read())
            return unreadable;
        if (reader.getTag() != Traits::containerTag)
            return wrongContainer;

        // The two checks above return with the tuning untouched. From here on it is changed in
        // place, so badInformation can be returned after the entries were already reset or loaded.
        reset();
        // Sections are handled in stored order and matched by tag, so a later section with the
        // same tag replaces an earlier one.
        for (auto& section : reader.getSections())
        {
            if (section.tag == Traits::dataTag)
            {
                if (section.payload.getSize() > 0) // an empty section leaves the initial contents
                    setBytes (section.payload);
            }
            else if (section.tag == Traits::informationTag)
            {
                auto xml = section.parseXml();
                // Reading into a copy keeps the old texts whole if readXml fails partway. A
                // container with no information section leaves the previous texts in place.
                auto texts = information;
                if (xml == nullptr || !TuneInformationXmlReaderWriter<Traits>::readXml (*xml, texts))
                    return badInformation;
                information = texts;
            }
        }
        return succeeded;
    }

    bool deserialize (const data::SerializedData& serialized) override
    {
        return deserializeWithResult (serialized) == succeeded;
    }

private:
    // Guards the indexed getters and setters: out of range, reads give 0 or false and writes do
    // nothing.
    static bool valid (int n) { return juce::isPositiveAndBelow (n, noteCount); }

    // Neither checks n nor updates the digest; callers do both, which lets reset write all entries
    // and hash once. The mask keeps the low seven bits, so a note of −1 is stored as 127.
    void setRawEntry (int n, int note, int centH, int centL)
    {
        bytes[(size_t) n * 3] = (juce::uint8) (note & 0x7F);
        bytes[(size_t) n * 3 + 1] = (juce::uint8) (centH & 0x7F);
        bytes[(size_t) n * 3 + 2] = (juce::uint8) (centL & 0x7F);
    }

    void updateDigest() { digest = juce::MD5 (bytes.data(), bytes.size()).toHexString(); }

    std::array<juce::uint8, (size_t) size> bytes{};
    std::array<juce::uint8, (size_t) noteCount> flags{};
    Information information;
    juce::String digest;
};

class TuneScaleData : public TuneData<TuneScaleTraits>
{
};
class TuneOctData : public TuneData<TuneOctTraits>
{
};

using TuneScaleInformation = TuneInformation<TuneScaleTraits>;
using TuneOctInformation = TuneInformation<TuneOctTraits>;
using TuneScaleInformationXmlReaderWriter = TuneInformationXmlReaderWriter<TuneScaleTraits>;
using TuneOctInformationXmlReaderWriter = TuneInformationXmlReaderWriter<TuneOctTraits>;

struct TuneScaleDataSerializer
{
    static data::SerializedData serialize (const TuneScaleData& d) { return d.serialize(); }
};
struct TuneScaleDataDeserializer
{
    static int deserialize (const data::SerializedData& s, TuneScaleData& d) { return d.deserializeWithResult (s); }
};
struct TuneOctDataSerializer
{
    static data::SerializedData serialize (const TuneOctData& d) { return d.serialize(); }
};
struct TuneOctDataDeserializer
{
    static int deserialize (const data::SerializedData& s, TuneOctData& d) { return d.deserializeWithResult (s); }
};

// The 20 built-in scale templates, in the order of the microtuning names, and the
// octave tunings made from them.
class TuningTemplates
{
public:
    static constexpr int count = 20;
    // The index is clamped to 0..19. The templates are built together on the first call, and the
    // reference stays usable until static objects are destroyed.
    static const TuneScaleData& getScaleTemplate (int index);
    // Takes keys 60..71 of the scale template, with notes counted from 60 and shifted by octaves
    // into −12..23.
    static TuneOctData makeOctTemplate (int index);
};
} // namespace v58314_data
