// The program, user scale and user octave files (read from a file, as the app does).
#include "FuzzSupport.h"
#include "file/SingleItemFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    const auto archive = brsn_fuzz::archiveFromInput (data, size);
    const auto file = brsn_fuzz::getScratchFolder().getChildFile ("item");
    if (!brsn_fuzz::writeFile (file, archive.getData(), archive.getSize()))
        return 0;
    v58314_data::ProgramData program;
    v58314_file::ProgramFileReader (program).read (file);
    v58314_data::TuneScaleData scale;
    v58314_file::TuneScaleFileReader (scale).read (file);
    v58314_data::TuneOctData octave;
    v58314_file::TuneOctFileReader (octave).read (file);
    return 0;
}
