// A library file: archive, XML index, favorites, programs, scales and octaves.
#include "FuzzSupport.h"
#include "file/LibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    static v58314_data::LibraryData library;
    v58314_file::LibraryFileReader (library).readFromMemory (brsn_fuzz::archiveFromInput (data, size));
    return 0;
}
