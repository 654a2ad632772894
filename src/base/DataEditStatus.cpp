#include "base/DataEditStatus.h"

namespace application
{
void DataEditStatus::setModified (bool newModified)
{
    if (modified == newModified)
        return;
    modified = newModified;
    triggerAsyncUpdate();
}
} // namespace application
