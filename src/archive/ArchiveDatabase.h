#pragma once

#include <juce_core/juce_core.h>

struct sqlite3;

namespace v58314_archive
{
// The archive's SQLite file: opened (created with mode 0600 when missing), its WAL
// journal set, and its schema brought to the current version. A file that is no SQLite
// database, belongs to another program or comes from a newer version is refused with a
// message that says so; nothing is written into it then.
class ArchiveDatabase
{
public:
    // The schema this build writes; older files are migrated step by step on open.
    static constexpr int schemaVersion = 5;
    // "BRSA": marks the file as ours (PRAGMA application_id).
    static constexpr int applicationId = 0x42525341;

    // Why an open failed: a damaged file or another program's database can be moved aside
    // for a new archive; a newer version's file or a folder in the way is the user's to sort out.
    enum class OpenFailure
    {
        none,
        damaged,
        foreign,
        newer,
        busy, // another program was writing to it for longer than the busy wait
        other
    };

    ArchiveDatabase() = default;
    ~ArchiveDatabase();
    ArchiveDatabase (const ArchiveDatabase&) = delete;
    ArchiveDatabase& operator= (const ArchiveDatabase&) = delete;

    // $XDG_DATA_HOME/brisane-librarian/archive.sqlite (default ~/.local/share/...).
    static juce::File getDefaultFile();

    juce::Result open (const juce::File& file);
    OpenFailure getOpenFailure() const { return openFailure; }
    void close();
    // How long a change waits for another connection's write to end before it fails as
    // busy: 5 s unless set, for this connection and the next ones it opens.
    void setBusyTimeout (int milliseconds);
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Renames the file and its journal files to "<name>.damaged-<date and time>" beside it,
    // so that the next open starts a new archive; `movedTo` is the file's new name.
    static juce::Result moveAside (const juce::File& file, juce::File& movedTo);
    bool isOpen() const { return db != nullptr; }
    const juce::File& getFile() const { return file; }

    sqlite3* getHandle() const { return db; }
    // Runs statements without parameters (schema, transactions); fails with SQLite's message.
    juce::Result exec (const char* sql);
    // The same on any connection: SQLite's text when it fails.
    static juce::Result exec (sqlite3* connection, const char* sql);
    juce::String getLastError() const;

    // "The archive file ... is busy in another program", naming the program that holds
    // the file's write lock when the system says which one does.
    juce::String describeBusy() const;
    // The program (name and process id) of another process holding the write lock, or "".
    juce::String findWriteLockHolder() const;

private:
    juce::Result migrate();
    // One step each, inside migrate()'s transaction.
    juce::Result migrateToVersion2();
    juce::Result migrateToVersion3();
    juce::Result migrateToVersion4();
    juce::Result migrateToVersion5();
    juce::Result failOpen (OpenFailure why, const juce::String& message);

    sqlite3* db = nullptr;
    juce::File file;
    OpenFailure openFailure = OpenFailure::none;
    int busyTimeoutMs = defaultBusyTimeoutMs;
};
} // namespace v58314_archive
