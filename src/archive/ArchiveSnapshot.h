#pragma once

#include <juce_core/juce_core.h>

#include <functional>

struct sqlite3;

namespace v58314_archive
{
// A consistent copy of an archive while it is in use: SQLite's online backup copies the
// pages of one read snapshot of the database (a read transaction held from the first page
// to the last), a few pages at a time. In WAL mode a reader blocks no writer, so an add
// that runs meanwhile carries on and the copy holds the archive as it was before that
// add's transaction or after it, never in between. The copy goes into a temporary file
// beside the target, in rollback-journal mode so it is one self-contained file to carry
// with any file tool, and is renamed to the target when complete: a failure leaves no
// half file.
class ArchiveSnapshot
{
public:
    struct Options
    {
        bool replace = false; // an existing target is replaced (else refused)
        int pagesPerStep = 1024;
        // After each step: the pages still to copy and all of them. For progress, and for
        // tests to let a writer in between steps.
        std::function<void (int remaining, int total)> afterStep;
    };

    enum class Failure
    {
        none,
        targetExists, // or in use: a journal file lies beside it
        source,       // the archive could not be read
        target        // the copy could not be written
    };

    // Copies the database of `source` (an open connection to an archive, not inside a
    // transaction of its own) into `target`.
    static juce::Result write (sqlite3* source, const juce::File& target, const Options& options, Failure& failure);
};
} // namespace v58314_archive
