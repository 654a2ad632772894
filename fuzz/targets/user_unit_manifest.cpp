// The JSON manifest of a user unit package, turned into the unit header.
#include "FuzzSupport.h"
#include "file/UserUnitFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    juce::MemoryBlock header;
    juce::String failure;
    juce::StringArray warnings;
    v58314_file::ZipUserUnitFileReader::parseManifest (
        juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size), header, failure, warnings);
    return 0;
}
