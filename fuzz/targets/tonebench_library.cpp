// A ToneBench library file, imported as a whole library.
#include "FuzzSupport.h"
#include "file/ToneBenchImport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    static v58314_data::LibraryData library;
    juce::MemoryInputStream in (data, size, false);
    v58314_file::ToneBenchLibraryDataImporter (library).readFromStream (in);
    return 0;
}
