#include "base/DataEditStatus.h"

namespace application
{
void DataEditStatus::setModified (bool newModified)
{
    clean = newModified ? nowhere : position;
    update (newModified);
}

void DataEditStatus::moveTo (Position newPosition)
{
    position = newPosition;
    update (position != clean);
}

void DataEditStatus::update (bool newModified)
{
    if (modified == newModified)
        return;
    modified = newModified;
    triggerAsyncUpdate();
}
} // namespace application
