/*
 * Saves the newest submitted library from a worker thread and finds or removes that copy later.
 * submit() leaves a copy in `pending` and wakes run(), which takes it, serializes it without
 * holding a lock and writes it under fileLock. discard() raises `generation`, by which the worker
 * recognises that a copy it already took is no longer wanted. Where both locks are held, fileLock
 * is taken first.
 */
#include "commands/RecoveryWriter.h"

#include "base/BoundedFileReader.h"
#include "base/Utf8Text.h"
#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"

namespace v58314_application
{
using v58314_data::LibraryData;

namespace
{
juce::File libraryFile() { return RecoveryWriter::getFolder().getChildFile ("unsaved.brsnlib"); }
juce::File noteFile() { return RecoveryWriter::getFolder().getChildFile ("unsaved.txt"); }
} // namespace

juce::File RecoveryWriter::getFolder()
{
    // The data folder rather than the runtime folder: it outlives a reboot after a
    // system crash, which is when the unsaved work matters most.
    const auto base = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // Only an absolute path is accepted from the environment; otherwise the folder is under the
    // home directory.
    const juce::File data =
        base.startsWithChar ('/')
            ? juce::File (base)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return data.getChildFile ("brisane-librarian").getChildFile ("recovery");
}

bool RecoveryWriter::find (Found& found)
{
    const auto library = libraryFile();
    if (!library.existsAsFile())
        return false;
    found.library = library;
    found.time = library.getLastModificationTime();
    juce::MemoryBlock noteBytes;
    application::BoundedFileReader::read (noteFile(), 64 * 1024, noteBytes);
    const auto note = application::Utf8Text::decode (noteBytes).trim();
    // Only an absolute path counts as a document, so a missing or unusable note leaves it empty,
    // as for an untitled library.
    found.document = note.startsWithChar ('/') ? juce::File (note) : juce::File();
    return true;
}

void RecoveryWriter::remove()
{
    libraryFile().deleteFile();
    noteFile().deleteFile();
}

RecoveryWriter::RecoveryWriter()
    : juce::Thread ("brisane recovery")
{
    // Started in the body, when all the members that run() uses exist.
    startThread();
}

RecoveryWriter::~RecoveryWriter()
{
    signalThreadShouldExit();
    // The worker sleeps on `wake`, not on the thread's own event, so without this it could sleep
    // on for up to a second.
    wake.signal();
    stopThread (5000);
}

void RecoveryWriter::submit (const LibraryData& library, const juce::File& document)
{
    // Copied before locking, so the worker is never held up by the copy. A state still waiting is
    // replaced, and only the newest gets written.
    auto copy = std::make_unique<LibraryData> (library);
    {
        std::lock_guard<std::mutex> l (stateLock);
        pending = std::move (copy);
        pendingDocument = document;
        idle = false;
    }
    wake.signal();
}

void RecoveryWriter::discard()
{
    {
        std::lock_guard<std::mutex> l (stateLock);
        pending.reset();
        ++generation;
    }
    // stateLock is released by now. Holding it while waiting for fileLock could deadlock with
    // run(), which takes them in the opposite order.
    std::lock_guard<std::mutex> f (fileLock);
    remove();
}

bool RecoveryWriter::waitUntilWritten (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!idle.load())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}

void RecoveryWriter::run()
{
    while (!threadShouldExit())
    {
        wake.wait (1000);
        std::unique_ptr<LibraryData> library;
        juce::File document;
        juce::int64 taken = 0;
        {
            std::lock_guard<std::mutex> l (stateLock);
            library = std::move (pending);
            document = pendingDocument;
            taken = generation;
            if (library == nullptr)
            {
                idle = true;
                continue;
            }
        }
        juce::MemoryBlock archive;
        const bool built = v58314_file::LibraryFileWriter (*library).buildArchive (archive);
        {
            std::lock_guard<std::mutex> f (fileLock);
            bool discarded = false;
            {
                std::lock_guard<std::mutex> l (stateLock);
                // Checked under fileLock: a copy taken at generation 3 is dropped if discard() has
                // made it 4. If discard() comes later, it waits for the write and then removes the
                // files.
                discarded = generation != taken;
            }
            if (built && !discarded && (getFolder().isDirectory() || getFolder().createDirectory()))
            {
                const auto note = document.getFullPathName().toStdString();
                if (file::writeFileAtomically (libraryFile(), archive.getData(), archive.getSize()) == 0 &&
                    file::writeFileAtomically (noteFile(), note.data(), note.size()) == 0)
                    ++writes;
            }
        }
        std::lock_guard<std::mutex> l (stateLock);
        // A submit during the write has left a new copy, so the worker is not idle yet.
        if (pending == nullptr)
            idle = true;
    }
}
} // namespace v58314_application
