#pragma once

#include "data/UserUnitData.h"
#include "file/MemoryBasedZipBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brsn_test
{
// A unit package of the given module (1 modulation, 2 delay, 3 reverb, 4 oscillator)
// with a valid manifest and a payload that starts with the module's magic.
inline juce::File writeUnitPackage (const juce::File& file, int module)
{
    const char* names[] = { "global", "modfx", "delfx", "revfx", "osc" };
    const juce::String json = juce::String ("{ \"header\": { \"platform\": \"brisane\", \"module\": \"") +
                              names[module] +
                              "\", \"api\": \"1.2-0\", \"dev_id\": 1, \"prg_id\": 2, \"version\": \"1.0-0\", "
                              "\"name\": \"Unit\" } }";
    juce::MemoryBlock payload (64, true);
    std::memcpy (payload.getData(), v58314_data::UserUnitHeader::getModuleMagic (module), 4);
    MemoryBasedZipBuilder builder;
    builder.addEntry ("unit/manifest.json", json);
    builder.addEntry ("unit/payload.bin", payload.getData(), payload.getSize());
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk());
    EXPECT_TRUE (builder.writeToStream (out));
    return file;
}
} // namespace brsn_test
