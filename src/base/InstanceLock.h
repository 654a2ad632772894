#pragma once

#include <juce_core/juce_core.h>

namespace v58314_application
{
// The single-instance lock of one user: an exclusive flock on a file in the user's
// owner-only runtime folder (the folder of the hand-over socket). Another user has
// another folder and so another lock; the kernel drops the lock when the process
// ends, however it ends, so a crashed run never blocks the next start.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock (const InstanceLock&) = delete;
    InstanceLock& operator= (const InstanceLock&) = delete;

    enum class Result
    {
        acquired,
        heldElsewhere, // another process holds it
        unavailable    // no lock file could be had (no safe folder, no rights)
    };

    // Takes the lock on the file at the path, without waiting.
    Result acquire (const juce::String& lockFilePath);
    void release();
    bool isHeld() const { return fd >= 0; }

    // The lock file beside the hand-over socket; empty when no safe folder can be had.
    static juce::String defaultLockPath();

private:
    int fd = -1;
};
} // namespace v58314_application
