// A Scala scale, parsed and applied to a user scale and a user octave, with and
// without a keyboard map.
#include "FuzzSupport.h"
#include "file/ScalaFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    using v58314_file::ScalaDataImporter;
    std::vector<double> pitches;
    if (!ScalaDataImporter::parseScale (juce::MemoryBlock (data, size), pitches))
        return 0;
    v58314_data::TuneScaleData scale;
    v58314_data::TuneOctData octave;
    ScalaDataImporter::applyToScale (pitches, nullptr, scale);
    ScalaDataImporter::applyToOct (pitches, nullptr, octave);

    static const v58314_file::ScalaKeyboardMap map = []
    {
        v58314_file::ScalaKeyboardMap m;
        const juce::String text ("12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\nx\n8\n9\n10\n11\n");
        ScalaDataImporter::parseMap (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), m);
        return m;
    }();
    ScalaDataImporter::applyToScale (pitches, &map, scale);
    ScalaDataImporter::applyToOct (pitches, &map, octave);
    return 0;
}
