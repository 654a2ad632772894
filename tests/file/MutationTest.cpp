#include "data/LibraryData.h"
#include "file/LibraryFile.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/ToneBenchImport.h"
#include "file/UserUnitFiles.h"

#include <gtest/gtest.h>
#include <random>

using namespace v58314_data;
using namespace v58314_file;

namespace
{
// Flips, overwrites, cuts or extends a copy of the input at random places.
juce::MemoryBlock mutate (const juce::MemoryBlock& original, std::mt19937& random)
{
    juce::MemoryBlock m (original);
    const int edits = 1 + (int) (random() % 8);
    for (int e = 0; e < edits && m.getSize() > 0; ++e)
    {
        const size_t at = random() % m.getSize();
        switch (random() % 4)
        {
            case 0:
                m[at] = (char) (m[at] ^ (1 << (random() % 8)));
                break;
            case 1:
                m[at] = (char) random();
                break;
            case 2:
                m.setSize (at);
                break;
            default:
                for (int i = 0; i < 4 && at + (size_t) i < m.getSize(); ++i)
                    m[at + (size_t) i] = (char) 0xFF;
                break;
        }
    }
    return m;
}
} // namespace

// Damaged input of every kind gives a result code, never a crash or a hang.
TEST (Mutations, DamagedInputGivesResultCodes)
{
    std::mt19937 random (58314);

    LibraryData library;
    library.getProgram (1).setName ("Mutant");
    juce::MemoryBlock archive;
    ASSERT_TRUE (LibraryFileWriter (library).buildArchive (archive));
    const auto container = library.getProgram (1).serialize().getData();

    MemoryBasedZipBuilder unit;
    unit.addEntry ("u/manifest.json", juce::String ("{ \"header\": { \"platform\": \"brisane\", \"module\": \"osc\", "
                                                    "\"api\": \"1.0-0\", \"dev_id\": 1, \"prg_id\": 2, \"version\": "
                                                    "\"1.0-0\", \"name\": \"n\", \"num_param\": 0 } }"));
    unit.addEntry ("u/payload.bin", juce::String ("UOSC payload"));
    juce::MemoryBlock unitArchive;
    juce::MemoryOutputStream out (unitArchive, false);
    ASSERT_TRUE (unit.writeToStream (out));
    out.flush();

    int accepted = 0;
    for (int round = 0; round < 300; ++round)
    {
        LibraryData target;
        const int r = LibraryFileReader (target).readFromMemory (mutate (archive, random));
        ASSERT_TRUE (r >= 0 && r <= 41) << r;
        accepted += r == 0 ? 1 : 0;

        ProgramData program;
        const int d = ProgramDataDeserializer::deserialize (data::SerializedData (mutate (container, random)), program);
        ASSERT_TRUE (d >= 0 && d <= 3);

        UserUnitData unitData;
        const int u = UserUnitFileReader (unitData).readFromMemory (mutate (unitArchive, random));
        ASSERT_TRUE (u >= 0 && u <= 41);

        juce::MemoryBlock noise (64 + random() % 4000);
        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = (char) random();
        juce::MemoryInputStream in (noise, false);
        LibraryData fromNoise;
        const int t = ToneBenchLibraryDataImporter (fromNoise).readFromStream (in);
        ASSERT_TRUE (t >= 0 && t <= 41);
    }
    EXPECT_LT (accepted, 300) << "the mutations do damage";
}
