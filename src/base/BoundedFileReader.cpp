#include "base/BoundedFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace application
{
namespace
{
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
};
} // namespace

BoundedFileReader::Result BoundedFileReader::read (const juce::File& file, size_t limit, juce::MemoryBlock& contents)
{
    contents.reset();
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return Result::cannotOpen;

    // Looked at before opening, so no device is ever opened (opening some has effects);
    // checked again on the open descriptor, in case the name was replaced in between.
    struct stat info
    {
    };
    if (::stat (path.toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode))
        return Result::cannotOpen;

    // O_NONBLOCK: should a pipe have taken the name after all, open() returns at once.
    Descriptor in{ ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) };
    if (in.fd < 0 || ::fstat (in.fd, &info) != 0 || !S_ISREG (info.st_mode))
        return Result::cannotOpen;
    const int flags = ::fcntl (in.fd, F_GETFL);
    if (flags < 0 || ::fcntl (in.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Result::cannotOpen;

    // The reported size only sizes the first buffer; the reads decide.
    const size_t wanted = limit + 1;
    const auto reported = info.st_size > 0 ? (size_t) info.st_size : (size_t) 0;
    juce::MemoryBlock buffer (std::min (wanted, std::max ((size_t) 4096, reported + 1)), false);
    size_t total = 0;
    for (;;)
    {
        if (total == buffer.getSize())
        {
            if (total == wanted)
                break;
            buffer.setSize (std::min (wanted, total * 2), false);
        }
        const auto n = ::read (in.fd, static_cast<char*> (buffer.getData()) + total, buffer.getSize() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Result::cannotOpen;
        if (n == 0)
            break;
        total += (size_t) n;
    }
    if (total > limit)
        return Result::tooLarge;
    buffer.setSize (total, false);
    contents = std::move (buffer);
    return Result::ok;
}
} // namespace application
