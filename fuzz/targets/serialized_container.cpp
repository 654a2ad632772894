// The tagged container and every record deserializer, all on the same bytes.
#include "FuzzSupport.h"
#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/SerializedSection.h"
#include "data/TuneData.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    const data::SerializedData serialized (data, size);
    data::SerializedSectionDataReader reader (serialized);
    // The sections are walked only when the reader accepts the container. The record deserializers
    // below run either way, so bytes that make no valid container still reach them.
    if (reader.read())
        for (auto& section : reader.getSections())
            section.getText();

    using namespace v58314_data;
    ProgramData program;
    ProgramDataDeserializer::deserialize (serialized, program);
    TuneScaleData scale;
    TuneScaleDataDeserializer::deserialize (serialized, scale);
    TuneOctData octave;
    TuneOctDataDeserializer::deserialize (serialized, octave);
    FavoriteData favorites;
    FavoriteDataDeserializer::deserialize (serialized, favorites);
    // One library object serves every input of the process, while the four records above are built
    // afresh in each run.
    static LibraryData library;
    LibraryDataDeserializer::deserialize (serialized, library);
    return 0;
}
