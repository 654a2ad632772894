#include "archive/ArchiveDatabase.h"

#include "archive/SqlStatement.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace v58314_archive
{
namespace
{
// Version 1: sounds, their records (a table of their own, so the rows a search reads and
// sorts stay small), their names as stored, the sources and the occurrences, tags, and the
// two full-text indexes: the distinct sounds' names, tags and comments, and the sources'
// names.
const char* const schemaVersion1 = R"(
CREATE TABLE sounds (
    id INTEGER PRIMARY KEY,
    digest TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    mode TEXT NOT NULL,
    wave1 TEXT NOT NULL,
    wave2 TEXT NOT NULL,
    multi TEXT NOT NULL,
    tuning TEXT NOT NULL,
    favourite INTEGER NOT NULL DEFAULT 0,
    hidden INTEGER NOT NULL DEFAULT 0,
    rating INTEGER NOT NULL DEFAULT 0 CHECK (rating BETWEEN 0 AND 5),
    comment TEXT NOT NULL DEFAULT '',
    first_added INTEGER NOT NULL,
    occurrences INTEGER NOT NULL DEFAULT 0);
CREATE INDEX sounds_name ON sounds (name COLLATE NOCASE);
CREATE TABLE records (
    sound_id INTEGER PRIMARY KEY REFERENCES sounds (id),
    record BLOB NOT NULL);
CREATE INDEX sounds_added ON sounds (first_added);
CREATE TABLE sources (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    path TEXT NOT NULL,
    content_digest TEXT NOT NULL,
    received INTEGER,
    added INTEGER NOT NULL,
    UNIQUE (path, content_digest));
CREATE TABLE occurrences (
    id INTEGER PRIMARY KEY,
    sound_id INTEGER NOT NULL REFERENCES sounds (id),
    source_id INTEGER NOT NULL REFERENCES sources (id),
    slot INTEGER NOT NULL,
    name TEXT NOT NULL,
    added INTEGER NOT NULL);
CREATE INDEX occurrences_sound ON occurrences (sound_id);
CREATE INDEX occurrences_source ON occurrences (source_id);
CREATE TABLE sound_names (
    sound_id INTEGER NOT NULL REFERENCES sounds (id),
    name TEXT NOT NULL,
    PRIMARY KEY (sound_id, name)) WITHOUT ROWID;
CREATE INDEX sound_names_name ON sound_names (name COLLATE NOCASE);
CREATE TABLE tags (
    sound_id INTEGER NOT NULL REFERENCES sounds (id),
    tag TEXT NOT NULL,
    PRIMARY KEY (sound_id, tag)) WITHOUT ROWID;
CREATE VIRTUAL TABLE sound_text USING fts5 (names, tags, comment,
    tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3');
CREATE VIRTUAL TABLE source_text USING fts5 (name, tokenize = 'unicode61 remove_diacritics 2');
)";

// Version 2: what the filters and the duplicate views read by index (a tag's sounds, the
// few favourites and hidden sounds, the sounds found most often), and the trigram index
// of the tags and comments, which finds a word inside a text written without blanks
// (Japanese). It holds a row only for a sound that has tags or a comment.
const char* const schemaVersion2 = R"(
CREATE INDEX tags_tag ON tags (tag);
CREATE INDEX sounds_favourite ON sounds (name COLLATE NOCASE) WHERE favourite = 1;
CREATE INDEX sounds_hidden ON sounds (name COLLATE NOCASE) WHERE hidden = 1;
CREATE INDEX sounds_found_often ON sounds (occurrences DESC, name COLLATE NOCASE) WHERE occurrences > 1;
CREATE VIRTUAL TABLE sound_trigrams USING fts5 (tags, comment, tokenize = 'trigram');
INSERT INTO sound_trigrams (rowid, tags, comment) SELECT s.id,
    coalesce((SELECT group_concat(tag, ' ') FROM tags WHERE sound_id = s.id), ''), s.comment
    FROM sounds s WHERE s.comment <> '' OR s.id IN (SELECT sound_id FROM tags);
)";

// Version 3: the sources an add has stored but not yet merged into the archive's sources,
// sounds, occurrences, names and full-text rows, with their programs in slot order, each
// by the id of its sound; a sound not yet in the archive by the id its record was stored
// under (`new` on its first program). Adding a file writes only these and the records of
// its new sounds, so a file is kept whole on its own while the sound-keyed tables are
// written once for many files.
const char* const schemaVersion3 = R"(
CREATE TABLE staged_sources (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    path TEXT NOT NULL,
    content_digest TEXT NOT NULL,
    received INTEGER,
    added INTEGER NOT NULL);
CREATE TABLE staged_programs (
    id INTEGER PRIMARY KEY,
    staged_source INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    name TEXT NOT NULL,
    sound_id INTEGER NOT NULL,
    new INTEGER NOT NULL,
    named INTEGER NOT NULL);
)";

// Version 4: the name index holds the columns the filters test (hidden, favourite, rating,
// the day added and the list's texts), so a search sorted by name that few sounds pass reads
// the index alone and looks up a sound's row only when it matches; the id follows the
// name, in the order a search sorts in. The sources' index holds each occurrence's sound,
// so a source's sounds are read from the index alone. (The sounds' index stays narrow: it
// takes a random insert for every occurrence an add merges.)
const char* const schemaVersion4 = R"(
DROP INDEX sounds_name;
CREATE INDEX sounds_name ON sounds (name COLLATE NOCASE, id, hidden, favourite, rating, first_added,
    mode, wave1, wave2, multi, tuning);
DROP INDEX occurrences_source;
CREATE INDEX occurrences_source ON occurrences (source_id, sound_id);
)";

// Version 5: the user's own lists of sounds (a bank for a gig, the pads of a project), each
// in its order, a sound in any number of lists and more than once in one; a list's name is
// unique in any case. And when the user's own data of a sound (favourite, hidden, rating,
// comment, tags) last changed, in ms since 1970 (0: never), so that two archives merge
// with the newer side winning.
const char* const schemaVersion5 = R"(
CREATE TABLE lists (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    created INTEGER NOT NULL,
    modified INTEGER NOT NULL);
CREATE UNIQUE INDEX lists_name ON lists (name COLLATE NOCASE);
CREATE TABLE list_entries (
    list_id INTEGER NOT NULL REFERENCES lists (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    sound_id INTEGER NOT NULL REFERENCES sounds (id),
    PRIMARY KEY (list_id, position)) WITHOUT ROWID;
CREATE INDEX list_entries_sound ON list_entries (sound_id);
ALTER TABLE sounds ADD COLUMN user_changed INTEGER NOT NULL DEFAULT 0;
)";

// Compares primary result codes, which is why open turns extended codes off; an extended code
// would miss these tests and fall through to the general message.
juce::String describeOpenFailure (const juce::File& file, int code)
{
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        return "The archive file " + file.getFullPathName() +
               " is damaged or no archive database. Move it aside to start a new archive.";
    if (code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_READONLY)
        return "The archive file " + file.getFullPathName() + " cannot be opened for writing.";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return "The archive file " + file.getFullPathName() + " is busy in another program.";
    return "The archive file " + file.getFullPathName() + " cannot be used: " + sqlite3_errstr (code);
}
// Only these two codes say that the contents are bad. Lock, permission and disk errors count as
// other, so a sound file is not reported as damaged.
ArchiveDatabase::OpenFailure failureOf (int code)
{
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? ArchiveDatabase::OpenFailure::damaged
                                                           : ArchiveDatabase::OpenFailure::other;
}
} // namespace

ArchiveDatabase::~ArchiveDatabase() { close(); }

juce::File ArchiveDatabase::getDefaultFile()
{
    auto base = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // A relative XDG_DATA_HOME is ignored, as the base directory specification asks, and the
    // default under the home folder is used.
    const auto folder =
        base.isNotEmpty() && juce::File::isAbsolutePath (base)
            ? juce::File (base)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return folder.getChildFile ("brisane-librarian").getChildFile ("archive.sqlite");
}

void ArchiveDatabase::close()
{
    // The v2 call accepts a connection that still has statements and frees it when the last one is
    // finalised. open needs this, because failOpen runs there while probe or ids is still in
    // scope.
    if (db != nullptr)
        sqlite3_close_v2 (db);
    db = nullptr;
}

juce::Result ArchiveDatabase::exec (const char* sql) { return exec (db, sql); }

juce::Result ArchiveDatabase::exec (sqlite3* connection, const char* sql)
{
    char* message = nullptr;
    const int code = sqlite3_exec (connection, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return juce::Result::ok();
    const auto text = juce::String::fromUTF8 (message != nullptr ? message : sqlite3_errstr (code));
    sqlite3_free (message);
    return juce::Result::fail (text);
}

namespace
{
// A file of /proc, whose size the system gives as 0, read to its end.
juce::String readProcFile (const char* path)
{
    std::ifstream in (path);
    std::string text ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace

juce::String ArchiveDatabase::findWriteLockHolder() const
{
    // In WAL mode a writer locks byte 120 of the "-shm" file. The kernel's table of locks
    // names the process; reading it opens nothing of ours (closing a descriptor of the
    // file here would drop the locks SQLite holds on it).
    struct stat shm;
    const auto shmPath = file.getFullPathName() + "-shm";
    if (::stat (shmPath.toRawUTF8(), &shm) != 0)
        return {};
    const auto device = juce::String::toHexString ((int) major (shm.st_dev)).paddedLeft ('0', 2) + ":" +
                        juce::String::toHexString ((int) minor (shm.st_dev)).paddedLeft ('0', 2) + ":" +
                        juce::String ((juce::int64) shm.st_ino);
    juce::StringArray lines;
    lines.addLines (readProcFile ("/proc/locks"));
    for (const auto& line : lines)
    {
        auto fields = juce::StringArray::fromTokens (line, " ", "");
        fields.removeEmptyStrings();
        // "1: POSIX  ADVISORY  WRITE 8081 fe:00:10956475 120 120"; waiters have a "->".
        if (fields.size() < 8 || fields.contains ("->") || fields[1] != "POSIX" || fields[3] != "WRITE" ||
            fields[5] != device)
            continue;
        const auto pid = fields[4].getIntValue();
        const auto from = fields[6].getLargeIntValue();
        const auto to = fields[7] == "EOF" ? std::numeric_limits<juce::int64>::max() : fields[7].getLargeIntValue();
        if (pid <= 0 || pid == (int) ::getpid() || from > 120 || to < 120)
            continue;
        const auto name = readProcFile (("/proc/" + juce::String (pid) + "/comm").toRawUTF8()).trim();
        return (name.isNotEmpty() ? name : juce::String ("?")) + ", process " + juce::String (pid);
    }
    return {};
}

void ArchiveDatabase::setBusyTimeout (int milliseconds)
{
    busyTimeoutMs = milliseconds;
    if (db != nullptr)
        sqlite3_busy_timeout (db, milliseconds);
}

juce::String ArchiveDatabase::describeBusy() const
{
    const auto holder = findWriteLockHolder();
    return "The archive file " + file.getFullPathName() + " is busy in another program" +
           (holder.isNotEmpty() ? " (" + holder + ")" : juce::String()) + ".";
}

juce::String ArchiveDatabase::getLastError() const
{
    return db != nullptr ? juce::String::fromUTF8 (sqlite3_errmsg (db)) : juce::String();
}

juce::Result ArchiveDatabase::open (const juce::File& target)
{
    close();
    file = target;
    openFailure = OpenFailure::none;
    if (file.isDirectory())
        return failOpen (OpenFailure::other, "The archive file " + file.getFullPathName() + " is a folder.");
    const auto folder = file.getParentDirectory();
    if (!folder.isDirectory())
    {
        if (!folder.createDirectory())
            return failOpen (OpenFailure::other, "The folder " + folder.getFullPathName() + " cannot be created.");
        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    }
    // Created here with the owner's rights only; SQLite gives its journal files the same.
    if (!file.existsAsFile())
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return failOpen (OpenFailure::other, "The archive file " + file.getFullPathName() + " cannot be created.");
        if (fd >= 0)
            ::close (fd);
    }

    int code =
        sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
    {
        return failOpen (failureOf (code), describeOpenFailure (file, code));
    }
    sqlite3_extended_result_codes (db, 0);
    sqlite3_busy_timeout (db, busyTimeoutMs);

    // The first read of the header tells a damaged or foreign file.
    SqlStatement probe (db, "SELECT count(*) FROM sqlite_schema");
    if (!probe.isValid() || !probe.step())
    {
        code = probe.isValid() ? probe.getResultCode() : sqlite3_errcode (db);
        return failOpen (failureOf (code), describeOpenFailure (file, code));
    }
    const auto tableCount = probe.getInt (0);
    probe.reset();

    SqlStatement ids (db, "SELECT (SELECT application_id FROM pragma_application_id),"
                          " (SELECT user_version FROM pragma_user_version)");
    if (!ids.step())
    {
        code = ids.getResultCode();
        return failOpen (failureOf (code), describeOpenFailure (file, code));
    }
    const auto application = ids.getInt (0);
    const auto version = ids.getInt (1);
    ids.reset();
    if (tableCount > 0 && application != applicationId)
    {
        return failOpen (OpenFailure::foreign,
                         "The archive file " + file.getFullPathName() +
                             " is a database of another program. Move it aside to start a new archive.");
    }
    if (version > schemaVersion)
    {
        return failOpen (OpenFailure::newer, "The archive file " + file.getFullPathName() +
                                                 " was written by a newer version of the librarian.");
    }

    for (const char* setting : { "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON",
                                 // A bigger page cache and fewer, larger checkpoints: an add touches the
                                 // occurrence indexes all over.
                                 "PRAGMA cache_size = -16000", "PRAGMA wal_autocheckpoint = 4000" })
        if (auto r = exec (setting); r.failed())
            return failOpen (OpenFailure::other,
                             describeOpenFailure (file, SQLITE_CANTOPEN) + " (" + r.getErrorMessage() + ")");
    if (auto r = migrate(); r.failed())
    {
        if (const int why = sqlite3_errcode (db); why == SQLITE_BUSY || why == SQLITE_LOCKED)
            return failOpen (OpenFailure::busy, describeBusy());
        return failOpen (OpenFailure::other, r.getErrorMessage());
    }
    return juce::Result::ok();
}

juce::Result ArchiveDatabase::migrateToVersion2() { return exec (schemaVersion2); }

juce::Result ArchiveDatabase::migrateToVersion3() { return exec (schemaVersion3); }

juce::Result ArchiveDatabase::migrateToVersion4() { return exec (schemaVersion4); }

juce::Result ArchiveDatabase::migrateToVersion5() { return exec (schemaVersion5); }

// The message has to be complete on entry: after close there is no handle left for getLastError to
// ask.
juce::Result ArchiveDatabase::failOpen (OpenFailure why, const juce::String& message)
{
    close();
    openFailure = why;
    return juce::Result::fail (message);
}

juce::Result ArchiveDatabase::moveAside (const juce::File& target, juce::File& movedTo)
{
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    auto aside = target.getSiblingFile (target.getFileName() + ".damaged-" + stamp);
    // Two moves within the same second would collide, so the second name gets "-2", the third
    // "-3", and so on until one is free.
    for (int n = 2; aside.exists(); ++n)
        aside = target.getSiblingFile (target.getFileName() + ".damaged-" + stamp + "-" + juce::String (n));
    if (!target.moveFileTo (aside))
        return juce::Result::fail ("The archive file " + target.getFullPathName() + " cannot be moved aside.");
    // The journal files belong to the old file: a new database must not pick them up.
    for (const char* suffix : { "-wal", "-shm" })
    {
        // SQLite finds its journal by the database's name, so the new names keep the pattern:
        // "archive.sqlite-wal" becomes "archive.sqlite.damaged-<stamp>-wal".
        const auto journal = target.getSiblingFile (target.getFileName() + suffix);
        if (journal.exists())
            journal.moveFileTo (aside.getSiblingFile (aside.getFileName() + suffix));
    }
    movedTo = aside;
    return juce::Result::ok();
}

juce::Result ArchiveDatabase::migrate()
{
    // Each step runs in one transaction with the new version number, so a killed
    // migration leaves the previous version whole.
    if (auto r = exec ("BEGIN IMMEDIATE"); r.failed())
        return juce::Result::fail ("The archive cannot be prepared: " + r.getErrorMessage());
    SqlStatement current (db, "SELECT user_version FROM pragma_user_version");
    const int version = current.step() ? (int) current.getInt (0) : -1;
    current.reset();
    juce::Result result = juce::Result::ok();
    if (version < 0)
        result = juce::Result::fail (getLastError());
    if (result.wasOk() && version < 1)
    {
        result = exec (schemaVersion1);
        if (result.wasOk())
            result = exec (("PRAGMA application_id = " + juce::String (applicationId)).toRawUTF8());
    }
    if (result.wasOk() && version < 2)
        result = migrateToVersion2();
    if (result.wasOk() && version < 3)
        result = migrateToVersion3();
    if (result.wasOk() && version < 4)
        result = migrateToVersion4();
    if (result.wasOk() && version < 5)
        result = migrateToVersion5();
    if (result.wasOk() && version < schemaVersion)
        result = exec (("PRAGMA user_version = " + juce::String (schemaVersion)).toRawUTF8());
    if (result.wasOk())
        result = exec ("COMMIT");
    if (result.failed())
    {
        exec ("ROLLBACK");
        return juce::Result::fail ("The archive cannot be prepared: " + result.getErrorMessage());
    }
    return result;
}
} // namespace v58314_archive
