// The ZIP reader on any bytes: directory, member extraction and lookup.
#include "FuzzSupport.h"
#include "file/MemoryBasedZipUncompressor.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    MemoryBasedZipUncompressor zip;
    zip.openFromMemory (juce::MemoryBlock (data, size));
    if (zip.getNumMembers() > 0 && zip.extractAll().isEmpty())
    {
        // An extracted member has its declared size. A name given twice is found as its
        // first member, so only first members are compared.
        std::set<juce::String> seen;
        for (auto& member : zip.getMembers())
            if (seen.insert (member.name).second)
                if (auto* bytes = zip.find (member.name))
                    if (bytes->getSize() != member.size)
                        __builtin_trap();
    }
    return 0;
}
