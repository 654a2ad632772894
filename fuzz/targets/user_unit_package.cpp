// A user unit package: archive, manifest and payload, then the slot checks.
#include "FuzzSupport.h"
#include "file/UserUnitFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    v58314_data::UserUnitData unit;
    v58314_file::UserUnitFileReader reader (unit);
    if (reader.readFromMemory (brsn_fuzz::archiveFromInput (data, size)) == 0)
        for (int module = 0; module <= 5; ++module)
            v58314_file::checkUnitForSlot (unit, module);
    return 0;
}
