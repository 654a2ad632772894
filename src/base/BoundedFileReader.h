#pragma once

#include <juce_core/juce_core.h>

namespace application
{
// The one way a file from outside the program is read into memory: libraries, single
// items, presets, unit packages, Scala files, SysEx files, older editor libraries and
// the files the archive adds. Only a regular file (or a link to one) is opened, so a
// pipe or a device named like a library is refused at once instead of blocking the
// caller in open() or feeding it bytes without end; and since the size the file system
// reports is not to be trusted (0 for many files that have contents), at most the
// limit plus one byte is read whatever it says.
struct BoundedFileReader
{
    enum class Result
    {
        ok,
        cannotOpen, // missing, not a regular file, no permission, or a read error
        tooLarge    // more than the limit's bytes: the contents are left empty
    };

    static Result read (const juce::File& file, size_t limit, juce::MemoryBlock& contents);
};
} // namespace application
