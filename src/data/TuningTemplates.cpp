#include "data/TuneData.h"

#include <cmath>

namespace v58314_data
{
namespace
{
struct Entry
{
    int note, centH, centL;
};

// Offsets from equal temperament in cents, C to B, of the octave-repeating templates.
const double octaveOffsets[8][12] = {
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    { 0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12 },
    { 0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12 },
    { 0, 13.68, 3.91, -5.87, 7.82, -1.95, 11.73, 1.95, 15.64, 5.87, -3.91, 9.78 },
    { 0, -9.78, -7.82, -5.87, -9.78, -1.95, -11.73, -3.91, -7.82, -11.73, -3.91, -7.82 },
    { 0, -9.78, -6.84, -5.87, -13.68, -1.95, -9.78, -3.42, -7.82, -10.27, -3.91, -11.73 },
    { 0, 0, 63, 0, 0, -16, 0, 39, 0, 75, 0, 0 },
    { 0, 0, -33, 0, 12, 37, 0, -17, 0, 35, 0, 0 },
};

// Semitones of each degree above C of the key-map modes.
const std::vector<int> modes[5] = {
    { 0, 2, 4, 5, 7, 9, 11 }, // Ionian
    { 0, 2, 3, 5, 7, 9, 10 }, // Dorian
    { 0, 2, 3, 5, 7, 8, 10 }, // Aelian
    { 0, 2, 4, 7, 9 },        // Major Penta
    { 0, 3, 5, 7, 10 },       // Minor Penta
};

const Entry afxTables[6][128] = {
#include "data/TuningTemplateAfxTables.inc"
};

// The nearest (note, fraction) step to a pitch in semitones; a pitch outside the
// keyboard leaves the key equal-tempered.
Entry nearestEntry (int key, double pitch)
{
    if (pitch < 0.0 || pitch >= 128.0)
        return { key, 0, 0 };
    int note = (int) std::floor (pitch);
    int fraction = (int) std::lround ((pitch - note) * 16384.0);
    if (fraction == 16384)
    {
        ++note;
        fraction = 0;
    }
    if (note > 127)
        return { key, 0, 0 };
    return { note, fraction / 128, fraction % 128 };
}

// Key 60 + j plays degree j of the mode built on C; negative j counts downward.
double modePitch (const std::vector<int>& mode, int key)
{
    const int size = (int) mode.size();
    const int j = key - 60;
    const int octave = (int) std::floor ((double) j / size);
    const int degree = j - octave * size;
    return 60.0 + 12.0 * octave + mode[(size_t) degree];
}

std::array<TuneScaleData, TuningTemplates::count> buildTemplates()
{
    std::array<TuneScaleData, TuningTemplates::count> templates;
    for (int t = 0; t < TuningTemplates::count; ++t)
    {
        auto& scale = templates[(size_t) t];
        for (int key = 0; key < 128; ++key)
        {
            Entry e{ key, 0, 0 };
            if (t < 8)
                e = nearestEntry (key, key + octaveOffsets[t][key % 12] / 100.0);
            else if (t < 13)
                e = nearestEntry (key, modePitch (modes[t - 8], key));
            else if (t == 13)
                e = key <= 120 ? Entry{ 120 - key, 0, 0 } : Entry{ key, 0, 0 };
            else
                e = afxTables[t - 14][key];
            scale.setEntry (key, e.note, e.centH, e.centL);
        }
    }
    return templates;
}
} // namespace

const TuneScaleData& TuningTemplates::getScaleTemplate (int index)
{
    static const auto templates = buildTemplates();
    return templates[(size_t) juce::jlimit (0, count - 1, index)];
}

TuneOctData TuningTemplates::makeOctTemplate (int index)
{
    const auto& scale = getScaleTemplate (index);
    TuneOctData octave;
    for (int k = 0; k < 12; ++k)
    {
        int note = scale.getNote (60 + k) - 60;
        while (note < -12)
            note += 12;
        while (note > 23)
            note -= 12;
        // A negative Note is kept as a 7-bit two's complement, the byte's top bit being cleared.
        octave.setEntry (k, note, scale.getCentH (60 + k), scale.getCentL (60 + k));
    }
    return octave;
}
} // namespace v58314_data
