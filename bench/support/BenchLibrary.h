#pragma once

#include "data/LibraryData.h"
#include "data/TuneData.h"

// A library as a user's looks: 500 named programs with texts, and tunings of their own.
inline v58314_data::LibraryData makeFullLibrary()
{
    v58314_data::LibraryData library;
    for (int i = 0; i < v58314_data::LibraryData::programCount; ++i)
    {
        auto& p = library.getProgram (i);
        p.setName ("Program " + juce::String (i));
        p.setInformation ({ "Programmer " + juce::String (i), "A comment that describes sound " + juce::String (i) });
    }
    for (int s = 0; s < v58314_data::LibraryData::tuneCount; ++s)
    {
        library.getTuneScale (s).setBytes (v58314_data::TuningTemplates::getScaleTemplate (s + 1).getBytes());
        library.getTuneOct (s).setEntry (1, 0, 64, s);
    }
    return library;
}
