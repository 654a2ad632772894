#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

#include <juce_core/juce_core.h>

namespace application
{
// The library file last opened or saved; the null file means "untitled".
class LastSavedFileStatus : public AsyncStatus<LastSavedFileStatus, LastSavedFileStatusListener>
{
public:
    void setFile (const juce::File& newFile);
    const juce::File& getFile() const { return file; }

    static void notify (LastSavedFileStatusListener& l) { l.lastSavedFileChanged(); }

private:
    juce::File file;
};
} // namespace application
