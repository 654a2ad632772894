#include "base/LastSavedFileStatus.h"

namespace application
{
void LastSavedFileStatus::setFile (const juce::File& newFile)
{
    // Paths are compared ignoring case, as on the file systems the product grew up on.
    if (file.getFullPathName().equalsIgnoreCase (newFile.getFullPathName()))
        return;
    file = newFile;
    triggerAsyncUpdate();
}
} // namespace application
