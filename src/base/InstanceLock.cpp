#include "base/InstanceLock.h"

#include "base/InstanceChannel.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace v58314_application
{
InstanceLock::~InstanceLock() { release(); }

InstanceLock::Result InstanceLock::acquire (const juce::String& lockFilePath)
{
    release();
    if (lockFilePath.isEmpty())
        return Result::unavailable;
    // O_NOFOLLOW: the folder is ours alone, but a link planted in it is still refused.
    const int file = ::open (lockFilePath.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return Result::unavailable;
    int result;
    do
        result = ::flock (file, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        const bool busy = errno == EWOULDBLOCK;
        ::close (file);
        return busy ? Result::heldElsewhere : Result::unavailable;
    }
    fd = file;
    return Result::acquired;
}

void InstanceLock::release()
{
    if (fd < 0)
        return;
    // The file stays: removing it would let a third launch lock a new file while a
    // second one still waits on the old one.
    ::flock (fd, LOCK_UN);
    ::close (fd);
    fd = -1;
}

juce::String InstanceLock::defaultLockPath()
{
    const auto socketPath = InstanceChannel::defaultSocketPath();
    if (socketPath.isEmpty())
        return {};
    return socketPath.upToLastOccurrenceOf ("/", true, false) + "instance.lock";
}
} // namespace v58314_application
