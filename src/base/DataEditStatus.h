#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

namespace application
{
// The unsaved-changes flag: the library differs from the last saved or opened state.
class DataEditStatus : public AsyncStatus<DataEditStatus, DataEditStatusListener>
{
public:
    void setModified (bool newModified);
    bool isModified() const { return modified; }

    static void notify (DataEditStatusListener& l) { l.dataEditStatusChanged(); }

private:
    bool modified = false;
};
} // namespace application
