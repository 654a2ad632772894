/*
 * Holds the programs, favorites and tunings of one library and converts them to and from a single
 * container. Each record is serialized by its own class and nested as a section, with the tag
 * telling its kind and its order among equal tags giving its slot. Loading first initializes the
 * whole library, then fills it section by section. The index getters serve both outside callers
 * and the loader.
 */
#include "data/LibraryData.h"

#include "base/DiagnosticOutput.h"

namespace v58314_data
{
LibraryData::LibraryData()
    : programs ((size_t) programCount)
    , tuneScales ((size_t) tuneCount)
    , tuneOcts ((size_t) tuneCount)
{
}

// Delegates first so that the tuning vectors have their full size before the assignment indexes
// into them.
LibraryData::LibraryData (const LibraryData& other)
    : LibraryData()
{
    *this = other;
}

LibraryData& LibraryData::operator= (const LibraryData& other)
{
    if (this == &other)
        return *this;
    programs = other.programs;
    favorites = other.favorites;
    // Tunings are copied one by one through copyBodyFrom, unlike the programs, which are assigned
    // whole. The fallback objects aren't copied.
    for (size_t i = 0; i < (size_t) tuneCount; ++i)
    {
        tuneScales[i].copyBodyFrom (other.tuneScales[i]);
        tuneOcts[i].copyBodyFrom (other.tuneOcts[i]);
    }
    return *this;
}

void LibraryData::initialize()
{
    for (auto& p : programs)
        p.initialize();
    for (auto& s : tuneScales)
    {
        // Taken by value before the reset and put back afterwards, so the texts outlive whatever
        // reset does to them.
        const auto information = s.getInformation();
        s.reset();
        s.setInformation (information);
    }
    for (auto& o : tuneOcts)
    {
        const auto information = o.getInformation();
        o.reset();
        o.setInformation (information);
    }
    favorites.reset();
}

ProgramData& LibraryData::getProgram (int index)
{
    if (juce::isPositiveAndBelow (index, programCount))
        return programs[(size_t) index];
    // Index 500 is the first to end here. The fallback is one shared object, so anything written
    // to it shows up at the next bad index.
    application::printDiagnostic ("Program Number Error: %d\n", index);
    return fallbackProgram;
}

TuneScaleData& LibraryData::getTuneScale (int index)
{
    if (juce::isPositiveAndBelow (index, tuneCount))
        return tuneScales[(size_t) index];
    application::printDiagnostic ("Tune Scale Number Error: %d\n", index);
    return fallbackTuneScale;
}

TuneOctData& LibraryData::getTuneOct (int index)
{
    if (juce::isPositiveAndBelow (index, tuneCount))
        return tuneOcts[(size_t) index];
    application::printDiagnostic ("Tune Oct Number Error: %d\n", index);
    return fallbackTuneOct;
}

data::SerializedData LibraryData::serialize() const { return LibraryDataSerializer::serialize (*this); }

bool LibraryData::deserialize (const data::SerializedData& serialized)
{
    return LibraryDataDeserializer::deserialize (serialized, *this) == LibraryDataDeserializer::succeeded;
}

data::SerializedData LibraryDataSerializer::serialize (const LibraryData& library)
{
    data::SerializedData result;
    data::SerializedSectionDataWriter writer (result);
    // No slot number is written, so the loop order is part of the format: the third program
    // section is program 2.
    for (auto& p : library.programs)
        writer.addSection ("brsnLibP", p.serialize().getData());
    writer.addSection ("brsnLibF", library.favorites.serialize().getData());
    for (auto& s : library.tuneScales)
        writer.addSection ("dvrnLibTS", s.serialize().getData());
    for (auto& o : library.tuneOcts)
        writer.addSection ("dvrnLibTO", o.serialize().getData());
    writer.finish ("brsnLibD");
    return result;
}

int LibraryDataDeserializer::deserialize (const data::SerializedData& serialized, LibraryData& library)
{
    data::SerializedSectionDataReader reader (serialized);
    if (!reader.read())
        return unreadable;
    if (reader.getTag() != "brsnLibD")
        return wrongContainer;

    // Slots without a section keep these initial values. From here on a failure returns with the
    // library partly loaded, so a caller that needs the old content must keep a copy.
    library.initialize();
    int programIndex = 0, scaleIndex = 0, octIndex = 0;
    for (auto& section : reader.getSections())
    {
        // Each payload is a complete container itself, which the record's own deserialize opens
        // and checks.
        const data::SerializedData nested (section.payload);
        if (section.tag == "brsnLibP")
        {
            // The counter advances per section. A 501st program lands in the fallback object and
            // doesn't overrun the vector.
            if (!library.getProgram (programIndex++).deserialize (nested))
                return badProgram;
        }
        else if (section.tag == "brsnLibF")
        {
            if (!library.favorites.deserialize (nested))
                return badFavorites;
        }
        else if (section.tag == "dvrnLibTS")
        {
            if (!library.getTuneScale (scaleIndex++).deserialize (nested))
                return badTuneScale;
        }
        else if (section.tag == "dvrnLibTO")
        {
            if (!library.getTuneOct (octIndex++).deserialize (nested))
                return badTuneOct;
        }
    }
    return succeeded;
}
} // namespace v58314_data
