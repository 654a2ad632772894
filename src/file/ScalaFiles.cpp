#include "file/ScalaFiles.h"

#include "base/BoundedFileReader.h"

#include <cmath>

namespace v58314_file
{
using namespace v58314_data;

namespace
{
constexpr int maxPitches = 512;

// Reads the text byte by byte; top-bit bytes are skipped and a zero byte ends it.
class ScalaTextReader
{
public:
    explicit ScalaTextReader (const juce::MemoryBlock& block)
        : bytes (static_cast<const juce::uint8*> (block.getData()))
        , size (block.getSize())
    {
    }

    // The next character, or -1 at the end (or at a zero byte).
    int next()
    {
        while (pos < size)
        {
            const auto c = bytes[pos++];
            if ((c & 0x80) != 0)
                continue;
            if (c == 0)
            {
                pos = size;
                return -1;
            }
            return c;
        }
        return -1;
    }

    // After a CR, swallows the LF of a CR LF pair.
    void finishLineBreak (int c)
    {
        if (c == '\r' && pos < size && bytes[pos] == '\n')
            ++pos;
    }

    // Discards up to and including the next line break; false at the end.
    bool skipLine()
    {
        for (int c; (c = next()) != -1;)
            if (c == '\n' || c == '\r')
            {
                finishLineBreak (c);
                return true;
            }
        return false;
    }

    // The rest of the current line, without its line break; false at the end.
    bool readLine (std::string& line)
    {
        line.clear();
        for (int c; (c = next()) != -1;)
        {
            if (c == '\n' || c == '\r')
            {
                finishLineBreak (c);
                return true;
            }
            line += (char) c;
        }
        return !line.empty();
    }

private:
    const juce::uint8* bytes;
    size_t size;
    size_t pos = 0;
};

bool isDigit (int c) { return c >= '0' && c <= '9'; }
bool isBlank (int c) { return c == ' ' || c == '\t'; }
bool isLineBreak (int c) { return c == '\n' || c == '\r'; }

enum class NumberResult
{
    number,
    skipped, // an "x" entry
    failed
};

// One number of a keyboard map or the note count of a scale.
NumberResult readNumber (ScalaTextReader& in, double& value, bool allowMinus, bool allowDot, bool allowX)
{
    std::string digits;
    bool negative = false, dot = false;
    for (;;)
    {
        const int c = in.next();
        if (c == -1)
        {
            if (digits.empty())
                return NumberResult::failed;
            break; // the last number of a file without a final line break
        }
        if (isBlank (c))
            continue;
        if (isDigit (c))
        {
            digits += (char) c;
            continue;
        }
        if (c == '-' && allowMinus)
        {
            negative = true;
            continue;
        }
        if (c == '.' && allowDot)
        {
            if (dot)
                return NumberResult::failed;
            dot = true;
            digits += '.';
            continue;
        }
        if (isLineBreak (c))
        {
            in.finishLineBreak (c);
            if (digits.empty() || digits == ".")
                continue;
            break;
        }
        if ((c == 'x' || c == 'X') && allowX && digits.empty())
        {
            in.skipLine();
            return NumberResult::skipped;
        }
        // "!" or any other character: the rest of the line goes.
        const bool haveNumber = !digits.empty() && digits != ".";
        in.skipLine();
        if (haveNumber)
            break;
        digits.clear();
        dot = false;
    }
    value = juce::String (digits).getDoubleValue();
    if (negative)
        value = -value;
    return NumberResult::number;
}

bool readCount (ScalaTextReader& in, int& count)
{
    double value = 0;
    if (readNumber (in, value, false, false, false) != NumberResult::number)
        return false;
    count = (int) juce::jlimit (-1.0e6, 1.0e6, value);
    return true;
}

// One pitch of a scale, in semitones.
bool readPitch (ScalaTextReader& in, double& semitones)
{
    std::string text;
    bool negative = false, dot = false, slash = false, haveDigits = false;
    for (;;)
    {
        const int c = in.next();
        if (c == -1)
        {
            if (!haveDigits)
                return false;
            break;
        }
        if (isBlank (c))
            continue;
        if (c == '!')
        {
            in.skipLine();
            if (haveDigits)
                break;
            continue;
        }
        if (c == '-')
        {
            if (!text.empty())
                return false;
            negative = true;
            continue;
        }
        if (isDigit (c))
        {
            text += (char) c;
            haveDigits = true;
            continue;
        }
        if (c == '.')
        {
            if (dot || slash)
                return false;
            dot = true;
            text += '.';
            continue;
        }
        if (c == '/')
        {
            if (slash || dot)
                return false;
            slash = true;
            text += '/';
            continue;
        }
        if (isLineBreak (c))
            in.finishLineBreak (c);
        // Any other character ends a pitch that has digits and is otherwise skipped.
        if (haveDigits)
            break;
    }

    const juce::String t (text);
    if (slash)
    {
        const double numerator = t.upToFirstOccurrenceOf ("/", false, false).getDoubleValue();
        double denominator = t.fromFirstOccurrenceOf ("/", false, false).getDoubleValue();
        if (denominator == 0.0)
            denominator = 1.0;
        semitones = 12.0 * std::log2 (numerator / denominator);
    }
    else if (dot)
        semitones = t.getDoubleValue() / 100.0;
    else
        semitones = 12.0 * std::log2 (t.getDoubleValue());
    if (negative)
        semitones = -semitones;
    return std::isfinite (semitones);
}

// A 14-bit fraction as Cent-H and Cent-L.
void storeScaleEntry (TuneScaleData& scale, int key, double v)
{
    if (!std::isfinite (v) || v < 0.0)
        v = 0.0;
    // From half a semitone above the top key on, every pitch is the highest the entry
    // holds: note 127 with fraction 16382. Pitches below that are stored as they are.
    if (v >= 127.5)
    {
        scale.setEntry (key, 127, 16382 / 128, 16382 % 128);
        return;
    }
    const int note = (int) std::floor (v);
    const int fraction = (int) ((v - note) * 16384.0);
    scale.setEntry (key, note, fraction / 128, fraction % 128);
}

void storeOctEntry (TuneOctData& octave, int key, double v)
{
    if (!std::isfinite (v))
        v = 0.0;
    v = juce::jlimit (-12.5, 23.49, v);
    const double whole = std::trunc (v);
    const double part = v - whole;
    int note = (int) whole;
    int fraction = (int) (part * 16384.0);
    if (v < 0.0 && part != 0.0)
    {
        note = (int) whole - 1;
        fraction = (int) (16384.0 + part * 16384.0);
    }
    fraction = juce::jlimit (0, 16383, fraction);
    octave.setEntry (key, note & 0x7F, fraction / 128, fraction % 128);
}

// Moves a pitch by whole octaves into -12.5 .. 23.49: from above to the highest such
// pitch, from below to the lowest. Computed, not looped: the remainder of a division by
// 12 is exact, so 10^20 semitones is as quick and as right as 30.
double intoOctaveRange (double v)
{
    constexpr double lowest = -12.5, highest = 23.49;
    if (!std::isfinite (v))
        return v;
    const double r = std::fmod (v, 12.0); // same sign as v, below 12 in size
    if (v > highest)
        return r + 12.0 <= highest ? r + 12.0 : r;
    if (v < lowest)
        return r - 12.0 >= lowest ? r - 12.0 : r;
    return v;
}

int floorDiv (int a, int b) { return (int) std::floor ((double) a / b); }
int floorMod (int a, int b) { return a - floorDiv (a, b) * b; }

// The pitch of key i of an octave tuning in semitones, or false when its mapped degree
// is not in the scale. Without a map key i is degree i mod N, i div N octaves up; a map
// counts its keys from its middle note as if it were 60 and moves the result by its
// offset.
bool octaveKeyPitch (int i, const std::vector<double>& p, int count, const ScalaKeyboardMap* map, double& v)
{
    auto pitch = [&p] (int degree) { return degree == 0 ? 0.0 : p[(size_t) degree]; };
    const int known = (int) p.size() - 1;
    if (map == nullptr)
    {
        const int degree = i % count;
        const double octave = count <= known ? p[(size_t) count] : 0.0;
        if (degree > known)
            return false;
        v = (i / count) * octave + pitch (degree);
        return true;
    }
    const int m = map->mapSize;
    const int k = i - map->middleNote + 60;
    const int q = floorDiv (k, m);
    const int index = floorMod (k, m);
    const int degree = index < (int) map->mapping.size() ? map->mapping[(size_t) index] : index;
    // A degree outside the scale cannot be played (negative ones included).
    if (degree >= map->formalOctaveDegree || degree < 0 || degree > known)
        return false;
    const double octave = map->formalOctaveDegree <= known ? p[(size_t) map->formalOctaveDegree] : 0.0;
    v = q * octave + map->offset + pitch (degree);
    return true;
}

// The keys of a scale tuning as the Scala formats define them: degree 0 on the map's
// middle note, the map repeating every M keys by the formal octave, the reference note
// at the reference frequency. Without a map it is the formats' default: middle note 60,
// reference note 60 at its equal-tempered frequency, M and the formal octave N. A map
// of size 0 is the linear map (M = N, formal octave N, each key the next degree) with
// its own notes and frequency.
class ScaleKeyboard
{
public:
    ScaleKeyboard (const std::vector<double>& pitches, int noteCount, const ScalaKeyboardMap* given)
        : p (pitches)
        , count (noteCount)
        , map (given != nullptr && given->mapSize > 0 ? given : nullptr)
        , middle (given != nullptr ? given->middleNote : 60)
        , reference (given != nullptr ? given->referenceNote : 60)
    {
        // 69 + 12 log2 (f / 440): the reference note's pitch; a frequency that gives no
        // pitch counts as the note's equal-tempered one.
        base = (double) reference;
        if (given != nullptr)
        {
            const double fromFrequency = 69.0 + 12.0 * std::log2 (given->referenceFrequency / 440.0);
            if (std::isfinite (fromFrequency))
                base = fromFrequency;
        }
    }

    // v(i) = base + c(i) - c(reference); false when a degree involved is not in the scale.
    bool pitch (int key, double& v) const
    {
        double ci = 0, cr = 0;
        if (!relative (key, ci) || !relative (reference, cr))
            return false;
        v = base + ci - cr;
        return true;
    }

private:
    // c(i) = q O + pitch (degree), with k = i - middle, q = floor (k / M), degree = mapping[k mod M].
    bool relative (int key, double& c) const
    {
        const int known = (int) p.size() - 1;
        const int m = map != nullptr ? map->mapSize : count;
        const int k = key - middle;
        const int q = floorDiv (k, m);
        const int index = floorMod (k, m);
        int degree = index;
        int formalOctave = count;
        if (map != nullptr)
        {
            degree = index < (int) map->mapping.size() ? map->mapping[(size_t) index] : index;
            formalOctave = map->formalOctaveDegree;
        }
        // A degree outside the scale cannot be played (negative ones included).
        if (degree >= formalOctave || degree < 0 || degree > known)
            return false;
        const double octave = formalOctave <= known ? p[(size_t) formalOctave] : 0.0;
        c = q * octave + (degree == 0 ? 0.0 : p[(size_t) degree]);
        return true;
    }

    const std::vector<double>& p;
    const int count;
    const ScalaKeyboardMap* const map; // null for the default and the linear map
    const int middle, reference;
    double base = 0;
};

juce::MemoryBlock loadText (const juce::File& file, bool& opened)
{
    juce::MemoryBlock data;
    opened = application::BoundedFileReader::read (file, 16 * 1024 * 1024, data) ==
             application::BoundedFileReader::Result::ok;
    return data;
}
} // namespace

void ScalaKeyboardMap::reset()
{
    mapSize = 0;
    firstNote = 0;
    lastNote = 127;
    middleNote = 60;
    referenceNote = 69;
    referenceFrequency = 440.0;
    formalOctaveDegree = 12;
    for (size_t i = 0; i < mapping.size(); ++i)
        mapping[i] = (int) i;
    offset = 0.0;
    fileName.clear();
    loaded = false;
}

ScalaKeyboardMap& ScalaKeyboardMap::getShared()
{
    static ScalaKeyboardMap shared;
    return shared;
}

bool ScalaDataImporter::parseMap (const juce::MemoryBlock& text, ScalaKeyboardMap& map)
{
    map.reset();
    ScalaTextReader in (text);
    double values[7]{};
    for (int i = 0; i < 7; ++i)
    {
        const bool minus = i == 4;
        const bool dot = i == 5;
        if (readNumber (in, values[i], minus, dot, false) != NumberResult::number)
            return false;
    }
    // Numbers from the file are brought into a range an int holds before use.
    const auto whole = [] (double v) { return (int) juce::jlimit (-1.0e6, 1.0e6, v); };
    map.mapSize = whole (values[0]);
    map.firstNote = whole (values[1]) & 0xFF;
    map.lastNote = whole (values[2]) & 0xFF;
    map.middleNote = whole (values[3]) & 0xFF;
    map.referenceNote = whole (values[4]);
    map.referenceFrequency = values[5];
    map.formalOctaveDegree = whole (values[6]);

    const int entries = std::min (map.mapSize, (int) map.mapping.size());
    for (int i = 0; i < entries; ++i)
    {
        double value = 0;
        const auto r = readNumber (in, value, false, false, true);
        if (r == NumberResult::failed)
            return false;
        if (r == NumberResult::number)
            map.mapping[(size_t) i] = whole (value);
    }
    map.offset = 12.0 * std::log2 (map.referenceFrequency / 440.0) + (69 - map.referenceNote);
    if (!std::isfinite (map.offset))
        map.offset = 0.0;
    return true;
}

bool ScalaDataImporter::parseScale (const juce::MemoryBlock& text, std::vector<double>& pitches)
{
    ScalaTextReader in (text);
    std::string line;
    for (;;)
    {
        if (!in.readLine (line))
            return false;
        if (line.empty() || line[0] != '!')
            break; // the description
    }
    int count = 0;
    if (!readCount (in, count))
        return false;

    pitches.assign (1, 0.0); // pitch 0, the unison
    const int toRead = std::min (std::max (count, 0), maxPitches);
    for (int i = 0; i < toRead; ++i)
    {
        double semitones = 0;
        if (!readPitch (in, semitones))
            return false;
        pitches.push_back (semitones);
    }
    // The declared count (which may exceed the pitches kept) rides along at the end.
    pitches.push_back ((double) count);
    return true;
}

bool ScalaDataImporter::applyToScale (const std::vector<double>& parsed, const ScalaKeyboardMap* map,
                                      TuneScaleData& scale)
{
    const int count = (int) parsed.back();
    const std::vector<double> p (parsed.begin(), parsed.end() - 1);
    if (count <= 0)
    {
        for (int i = 0; i < TuneScaleData::noteCount; ++i)
            scale.setEntry (i, 0, 0, 0);
        return true;
    }
    const ScaleKeyboard keyboard (p, count, map);
    for (int i = 0; i < TuneScaleData::noteCount; ++i)
    {
        if (map != nullptr && (i < map->firstNote || i > map->lastNote))
        {
            scale.setEntry (i, 0, 0, 0);
            continue;
        }
        double v = 0;
        if (!keyboard.pitch (i, v))
            return false;
        storeScaleEntry (scale, i, v);
    }
    return true;
}

bool ScalaDataImporter::applyToOct (const std::vector<double>& parsed, const ScalaKeyboardMap* map, TuneOctData& octave)
{
    // A map of no keys is no map, as the import treats it; the key arithmetic divides by its size.
    if (map != nullptr && map->mapSize <= 0)
        map = nullptr;
    const int count = (int) parsed.back();
    const std::vector<double> p (parsed.begin(), parsed.end() - 1);
    if (count <= 0)
    {
        for (int k = 0; k < TuneOctData::noteCount; ++k)
            octave.setEntry (k, 0, 0, 0);
        return true;
    }
    for (int k = 0; k < TuneOctData::noteCount; ++k)
    {
        double v = 0;
        if (map == nullptr)
        {
            if (!octaveKeyPitch (k, p, count, nullptr, v))
                return false;
        }
        else
        {
            // With a map the formula gives absolute pitches around the middle key: take
            // the key of this pitch class next to middle C, measure from C, and bring the
            // result into the octave's range by whole octaves.
            const int key = 60 + k;
            if (key < map->firstNote || key > map->lastNote)
            {
                octave.setEntry (k, 0, 0, 0);
                continue;
            }
            if (!octaveKeyPitch (key, p, count, map, v))
                return false;
            v = intoOctaveRange (v - 60.0);
        }
        storeOctEntry (octave, k, v);
    }
    return true;
}

int ScalaDataImporter::importMap (const juce::File& file)
{
    bool opened = false;
    const auto text = loadText (file, opened);
    if (!opened)
        return file::readOpenFile;
    if (!parseMap (text, map))
    {
        map.reset();
        return file::readFailedToImportMapData;
    }
    map.fileName = file.getFileName();
    map.loaded = true;
    return file::readNoError;
}

int ScalaDataImporter::read (const juce::File& file)
{
    made = false;
    bool opened = false;
    const auto text = loadText (file, opened);
    if (!opened)
        return file::readOpenFile;
    std::vector<double> pitches;
    if (!parseScale (text, pitches))
        return file::readFailedToImportScalaData;

    // A map applies when its formal octave is the scale's size; a loaded map of size 0
    // (the linear map) fits every scale, though the octave import does not use it.
    const int count = (int) pitches.back();
    const bool linear = map.loaded && map.mapSize == 0 && target == Target::scale;
    const bool withMap = (map.mapSize > 0 && map.formalOctaveDegree == count) || linear;
    if (!withMap)
        map.reset();

    // Made on template 0, as the tuning editor resets its working copy to it first.
    made = true;
    if (target == Target::scale)
    {
        scale.setBytes (TuningTemplates::getScaleTemplate (0).getBytes());
        if (!applyToScale (pitches, withMap ? &map : nullptr, scale))
            return file::readFailedToImportScalaData;
    }
    else
    {
        octave.setBytes (TuningTemplates::makeOctTemplate (0).getBytes());
        if (!applyToOct (pitches, withMap ? &map : nullptr, octave))
            return file::readFailedToImportScalaData;
    }
    return file::readNoError;
}

int TextScalaFileWriter::write (const juce::File& file) const
{
    const auto utf8 = text.toUTF8();
    return file::writeFileAtomically (file, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

namespace
{
// Entry n in whole cents above note 0.
double cents (int note, int centH, int centL)
{
    return note * 100.0 + std::round ((centH * 128 + centL) * 100.0 / 16384.0);
}

juce::String sixDecimals (double v) { return juce::String::formatted ("%0.6f", v); }

template <class Tune>
juce::String createSclText (const Tune& t, int count, double closing, bool signedNotes)
{
    auto x = [&t, signedNotes] (int n)
    {
        int note = t.getNote (n);
        if (signedNotes && note > 63)
            note -= 128;
        return cents (note, t.getCentH (n), t.getCentL (n));
    };
    TextScalaFileWriter out;
    out.addLine ("!");
    out.addLine (" Export dovrane Librarian File");
    out.addLine (juce::String (count));
    out.addLine ("!");
    for (int n = 1; n < count; ++n)
        out.addLine (" " + sixDecimals (x (n) - x (0)));
    out.addLine (" " + sixDecimals (closing));
    out.addLine ("! Offset:" + sixDecimals (x (0)));
    return out.getText();
}

template <class Tune>
juce::String createKbmText (const Tune& t, int count, bool signedNotes)
{
    int note = t.getNote (0);
    if (signedNotes && note > 63)
        note -= 128;
    const double d = cents (note, t.getCentH (0), t.getCentL (0)) / 100.0;
    const double w = std::trunc (d);
    TextScalaFileWriter out;
    out.addLine ("! Export dovrane Librarian File");
    out.addLine ("! Size of map:");
    out.addLine (juce::String (count));
    out.addLine ("! First MIDI note number to retune:");
    out.addLine ("0");
    out.addLine ("! Last MIDI note number to retune:");
    out.addLine ("127");
    out.addLine ("! Middle note where scale degree 0 is mapped to:");
    // A scale's degree 0 is its key 0, which the map says for the keyboard mapping of the
    // Scala formats; its reference is note 69 at the pitch that entry holds. With both
    // files the import gives back every entry.
    const bool scale = count == TuneScaleData::noteCount;
    out.addLine (scale ? "0" : "60");
    out.addLine ("! Reference note for which frequency is given:");
    out.addLine (" " + juce::String (scale ? 69 : 69 - (int) w));
    out.addLine ("! Frequency to tune the above note to (floating point e,g 440.0):");
    const double reference = scale ? cents (t.getNote (69), t.getCentH (69), t.getCentL (69)) / 100.0 - 69.0 : d - w;
    out.addLine (" " + sixDecimals (440.0 * std::pow (2.0, reference / 12.0)));
    out.addLine ("! Scale degree to consider as formal octave:");
    out.addLine (juce::String (count));
    out.addLine ("! Mapping.");
    for (int i = 0; i < count; ++i)
        out.addLine (" " + juce::String (i));
    return out.getText();
}

int writeText (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return file::writeFileAtomically (file, utf8.getAddress(), utf8.sizeInBytes() - 1);
}
} // namespace

juce::String ScaleScalaFileWriter::createScl (const TuneScaleData& s) { return createSclText (s, 128, 12800.0, false); }
juce::String ScaleScalaFileWriter::createKbm (const TuneScaleData& s) { return createKbmText (s, 128, false); }
int ScaleScalaFileWriter::write (const juce::File& file) { return writeText (file, createScl (scale)); }
int ScaleScalaFileWriter::writeMap (const juce::File& file) { return writeText (file, createKbm (scale)); }

juce::String OctScalaFileWriter::createScl (const TuneOctData& o) { return createSclText (o, 12, 1200.0, true); }
juce::String OctScalaFileWriter::createKbm (const TuneOctData& o) { return createKbmText (o, 12, true); }
int OctScalaFileWriter::write (const juce::File& file) { return writeText (file, createScl (octave)); }
int OctScalaFileWriter::writeMap (const juce::File& file) { return writeText (file, createKbm (octave)); }
} // namespace v58314_file
