// The ZIP reader on any bytes: directory, member extraction and lookup.
#include "FuzzSupport.h"
#include "file/MemoryBasedZipUncompressor.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::initialiseOnce();
    MemoryBasedZipUncompressor zip;
    zip.openFromMemory (juce::MemoryBlock (data, size));
    if (zip.getNumMembers() > 0 && zip.extractAll().isEmpty())
        for (auto& member : zip.getMembers())
            if (auto* bytes = zip.find (member.name))
                if (bytes->getSize() != member.size)
                    __builtin_trap(); // an extracted member must have its declared size
    return 0;
}
