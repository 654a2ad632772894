#pragma once

#include "data/FavoriteData.h"
#include "data/ProgramData.h"
#include "data/TuneData.h"

#include <vector>

namespace v58314_data
{
// The library being edited: 500 programs, the favorites, six user scales and six
// user octaves. A bad index gives a fallback object of the kind (and a diagnostic
// line), so nothing ever reaches outside the arrays.
class LibraryData : public data::Data, public data::SerializableData
{
public:
    static constexpr int programCount = 500;
    static constexpr int tuneCount = 6;

    LibraryData();
    LibraryData (const LibraryData& other);
    LibraryData& operator= (const LibraryData& other);

    // Init programs, equal-tempered tunings and default favorites; texts stay.
    void initialize();

    ProgramData& getProgram (int index);
    const ProgramData& getProgram (int index) const { return const_cast<LibraryData*> (this)->getProgram (index); }
    TuneScaleData& getTuneScale (int index);
    TuneOctData& getTuneOct (int index);
    FavoriteData& getFavorites() { return favorites; }
    const FavoriteData& getFavorites() const { return favorites; }

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& serialized) override;

private:
    friend struct LibraryDataSerializer;
    friend struct LibraryDataDeserializer;

    std::vector<ProgramData> programs;
    FavoriteData favorites;
    ProgramData fallbackProgram;
    std::vector<TuneScaleData> tuneScales;
    TuneScaleData fallbackTuneScale;
    std::vector<TuneOctData> tuneOcts;
    TuneOctData fallbackTuneOct;
};

struct LibraryDataSerializer
{
    static data::SerializedData serialize (const LibraryData& library);
};

struct LibraryDataDeserializer
{
    enum Result
    {
        succeeded = 0,
        wrongContainer = 1,
        unreadable = 2,
        badProgram = 3,
        badFavorites = 4,
        badTuneScale = 5,
        badTuneOct = 6
    };
    static int deserialize (const data::SerializedData& serialized, LibraryData& library);
};
} // namespace v58314_data
