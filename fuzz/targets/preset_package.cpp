// A preset package (read from a file, as the app does).
#include "FuzzSupport.h"
#include "file/PresetFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    const auto archive = brsn_fuzz::archiveFromInput (data, size);
    const auto file = brsn_fuzz::getScratchFolder().getChildFile ("package.brsnpreset");
    if (!brsn_fuzz::writeFile (file, archive.getData(), archive.getSize()))
        return 0;
    static v58314_data::PresetData preset;
    v58314_file::PresetFileReader (preset).read (file);
    return 0;
}
