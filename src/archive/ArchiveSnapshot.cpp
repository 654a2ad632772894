#include "archive/ArchiveSnapshot.h"

#include "archive/ArchiveDatabase.h"

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace v58314_archive
{
namespace
{
const char* const journalSuffixes[] = { "-journal", "-wal", "-shm" };

juce::File journalOf (const juce::File& database, const char* suffix)
{
    return database.getSiblingFile (database.getFileName() + suffix);
}

// The temporary file of a copy, with its journals; removed unless renamed to the target.
class PartialFile
{
public:
    explicit PartialFile (const juce::File& target)
        : file (target.getSiblingFile (target.getFileName() + ".partial").getNonexistentSibling (false))
    {
    }
    ~PartialFile()
    {
        if (!kept)
            remove();
    }
    // Created with the owner's rights only, as the archive is.
    bool create()
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close (fd);
        return true;
    }
    void remove()
    {
        file.deleteFile();
        for (const char* suffix : journalSuffixes)
            journalOf (file, suffix).deleteFile();
    }
    // Renamed over the target in one step: whoever opens the target sees the old file or
    // the whole new one.
    bool renameTo (const juce::File& target)
    {
        kept = std::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
        if (kept)
        {
            // The rename itself on the disk, too.
            const int folder =
                ::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0)
            {
                ::fsync (folder);
                ::close (folder);
            }
        }
        return kept;
    }
    const juce::File& getFile() const { return file; }

private:
    juce::File file;
    bool kept = false;
};

juce::Result run (sqlite3* db, const char* sql) { return ArchiveDatabase::exec (db, sql); }

// A read transaction on the source for the length of the copy: every page comes from
// the same state of the database, whatever other connections commit meanwhile.
class ReadSnapshot
{
public:
    explicit ReadSnapshot (sqlite3* database)
        : db (database)
    {
        begun = run (db, "BEGIN");
        if (begun.wasOk())
            begun = run (db, "SELECT count(*) FROM sqlite_schema");
    }
    ~ReadSnapshot()
    {
        if (!sqlite3_get_autocommit (db))
            run (db, "ROLLBACK");
    }
    const juce::Result& getBegun() const { return begun; }

private:
    sqlite3* db;
    juce::Result begun = juce::Result::ok();
};

struct Connection
{
    sqlite3* db = nullptr;
    ~Connection() { close(); }
    int close()
    {
        const int code = db != nullptr ? sqlite3_close (db) : SQLITE_OK;
        if (code == SQLITE_OK)
            db = nullptr;
        return code;
    }
};
} // namespace

juce::Result ArchiveSnapshot::write (sqlite3* source, const juce::File& target, const Options& options,
                                     Failure& failure)
{
    failure = Failure::none;
    const auto fail = [&failure] (Failure why, const juce::String& message)
    {
        failure = why;
        return juce::Result::fail (message);
    };
    const auto path = target.getFullPathName();
    const char* sourceName = source != nullptr ? sqlite3_db_filename (source, "main") : nullptr;
    if (source == nullptr || sourceName == nullptr)
        return fail (Failure::source, "The archive is not open.");
    if (juce::File (juce::String::fromUTF8 (sourceName)) == target)
        return fail (Failure::targetExists, "The copy cannot replace the archive itself (" + path + ").");
    if (target.isDirectory())
        return fail (Failure::targetExists, path + " is a folder.");
    if (target.exists() && !options.replace)
        return fail (Failure::targetExists, path + " exists already (--force replaces it).");
    // A database in use (or left by a program that stopped) has its journal beside it,
    // which would be taken for the new file's.
    for (const char* suffix : journalSuffixes)
        if (journalOf (target, suffix).exists())
            return fail (Failure::targetExists,
                         path + " is in use (" + journalOf (target, suffix).getFileName() + " lies beside it).");
    if (!sqlite3_get_autocommit (source))
        return fail (Failure::source, "The archive is inside a transaction.");

    PartialFile partial (target);
    if (!partial.create())
        return fail (Failure::target, "The copy cannot be created beside " + path + ".");
    Connection copy;
    if (sqlite3_open_v2 (partial.getFile().getFullPathName().toRawUTF8(), &copy.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return fail (Failure::target, "The copy cannot be opened: " + juce::String (sqlite3_errmsg (copy.db)));

    {
        const ReadSnapshot snapshot (source);
        if (snapshot.getBegun().failed())
            return fail (Failure::source, "The archive cannot be read: " + snapshot.getBegun().getErrorMessage());
        auto* backup = sqlite3_backup_init (copy.db, "main", source, "main");
        if (backup == nullptr)
            return fail (Failure::target, "The copy cannot be started: " + juce::String (sqlite3_errmsg (copy.db)));
        int code = SQLITE_OK;
        int waits = 0;
        do
        {
            code = sqlite3_backup_step (backup, juce::jmax (1, options.pagesPerStep));
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            {
                // Only another program writing to the copy's new file could cause this.
                if (++waits > 500)
                    break;
                sqlite3_sleep (10);
                code = SQLITE_OK;
            }
            if (options.afterStep && (code == SQLITE_OK || code == SQLITE_DONE))
                options.afterStep (sqlite3_backup_remaining (backup), sqlite3_backup_pagecount (backup));
        } while (code == SQLITE_OK);
        const int finished = sqlite3_backup_finish (backup);
        if (code != SQLITE_DONE || finished != SQLITE_OK)
        {
            const auto why = code != SQLITE_DONE ? code : finished;
            const auto text = juce::String (sqlite3_errstr (why));
            const bool reading = why == SQLITE_CORRUPT || why == SQLITE_NOTADB || why == SQLITE_IOERR_READ;
            return fail (reading ? Failure::source : Failure::target, "The copy failed: " + text);
        }
    }

    // The archive's WAL mode came with its first page; the copy keeps its pages in its one
    // file instead (opening it as the archive turns WAL on again).
    if (auto r = run (copy.db, "PRAGMA journal_mode = DELETE"); r.failed())
        return fail (Failure::target, "The copy cannot be completed: " + r.getErrorMessage());
    if (copy.close() != SQLITE_OK)
        return fail (Failure::target, "The copy cannot be closed: " + juce::String (sqlite3_errmsg (copy.db)));
    for (const char* suffix : journalSuffixes)
        if (journalOf (partial.getFile(), suffix).exists())
            return fail (Failure::target, "The copy was not completed: its journal is left.");
    if (!partial.renameTo (target))
        return fail (Failure::target, "The copy cannot be renamed to " + path + ".");
    return juce::Result::ok();
}
} // namespace v58314_archive
