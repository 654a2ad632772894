// The index of the installed preset packages, as found in the preset folder.
#include "FuzzSupport.h"
#include "file/PresetFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    using v58314_file::PresetFileManager;
    static const auto folder = PresetFileManager::getPresetFolder();
    const auto index = folder.getChildFile ("PresetFileInformation.xml");
    if (!brsn_fuzz::writeFile (index, data, size))
        return 0;
    PresetFileManager manager;
    for (int n = 0; n < manager.getCount(); ++n)
    {
        const auto file = manager.getFile (n);
        // Whatever the index says, an installed package lies inside the preset folder.
        if (file != juce::File() && !file.isAChildOf (folder))
            __builtin_trap();
        manager.getDataId (n);
    }
    manager.reloadPresets();
    return 0;
}
