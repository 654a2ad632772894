#pragma once

#include "data/LibraryData.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

namespace v58314_application
{
// Keeps the unsaved state of the library on disk, so a crash or a kill loses nothing:
// the message thread hands over a copy (cheap), a worker thread serializes it and writes
// it atomically to $XDG_DATA_HOME/brisane-librarian/recovery/unsaved.brsnlib, beside a
// note of the document's own file. A save or a clean quit discards it; finding it at the
// next start means the last run ended without either.
class RecoveryWriter : private juce::Thread
{
public:
    struct Found
    {
        juce::File library;  // the recovery file to read
        juce::Time time;     // when it was written
        juce::File document; // the file the library belonged to; empty when untitled
    };

    static juce::File getFolder();
    static bool find (Found& found);
    // Removes the recovery file and its note.
    static void remove();

    RecoveryWriter();
    ~RecoveryWriter() override;

    // Message thread: the state to keep, written by the worker as soon as it can.
    void submit (const v58314_data::LibraryData& library, const juce::File& document);
    // Message thread: drops what was not written yet and removes the file; waits only for
    // a write already under way.
    void discard();

    // Tests: waits until what was submitted is on disk.
    bool waitUntilWritten (int timeoutMs);
    int getWriteCount() const { return writes.load(); }

private:
    void run() override;

    std::mutex stateLock; // pending, pendingDocument, generation
    std::mutex fileLock;  // held while the files are written or removed
    std::unique_ptr<v58314_data::LibraryData> pending;
    juce::File pendingDocument;
    juce::int64 generation = 0; // counts discards: a write taken before one is dropped
    juce::WaitableEvent wake;
    std::atomic<int> writes{ 0 };
    std::atomic<bool> idle{ true };
};
} // namespace v58314_application
