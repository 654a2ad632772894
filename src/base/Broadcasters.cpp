#include "base/Broadcasters.h"

#include "base/ApplicationUndoManager.h"

namespace data
{
DataChangeBroadcaster::DataChangeBroadcaster()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener (this);
}

DataChangeBroadcaster::~DataChangeBroadcaster()
{
    if (auto* undo = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undo->removeChangeListener (this);
}
} // namespace data
