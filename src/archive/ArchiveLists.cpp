#include "archive/ArchiveLists.h"

#include "archive/ArchiveTransaction.h"
#include "archive/SqlStatement.h"

#include <algorithm>
#include <set>
#include <sqlite3.h>

namespace v58314_archive
{
// One change of the lists: a write transaction, rolled back unless committed. A write
// lock another program holds is told as the sounds' changes tell it.
class ArchiveLists::Change
{
public:
    explicit Change (ArchiveDatabase& database)
    {
        if (!database.isOpen())
        {
            begun = juce::Result::fail ("The archive is not open.");
            return;
        }
        transaction = std::make_unique<ArchiveTransaction> (database);
        begun = transaction->getBegun();
        if (begun.failed())
        {
            const int code = sqlite3_errcode (database.getHandle());
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
                begun = juce::Result::fail (database.describeBusy());
            else
                begun = juce::Result::fail ("The archive is busy: " + begun.getErrorMessage());
        }
    }
    const juce::Result& getBegun() const { return begun; }
    juce::Result commit() { return transaction->commit(); }

private:
    std::unique_ptr<ArchiveTransaction> transaction; // none when the archive is not open
    juce::Result begun = juce::Result::ok();
};

ArchiveLists::ArchiveLists (SoundArchive& a)
    : archive (a)
{
}

juce::Result ArchiveLists::fail (const juce::String& what) const
{
    return juce::Result::fail (what + ": " + archive.getDatabase().getLastError());
}

juce::Result ArchiveLists::noSuchList (juce::int64 id) const
{
    return juce::Result::fail ("There is no list " + juce::String (id) + " in the archive.");
}

juce::Result ArchiveLists::checkName (const juce::String& name, juce::int64 exceptId, juce::String& trimmed)
{
    trimmed = name.trim();
    if (trimmed.isEmpty())
        return juce::Result::fail ("A list needs a name.");
    if (trimmed.length() > maximumNameLength)
        return juce::Result::fail ("A list's name has at most " + juce::String (maximumNameLength) + " characters.");
    // Looked at here (the unique index is the backstop) so the message names the list.
    SqlStatement names (archive.getDatabase().getHandle(), "SELECT id, name FROM lists");
    while (names.step())
        if (names.getInt (0) != exceptId && names.getText (1).equalsIgnoreCase (trimmed))
            return juce::Result::fail ("There is a list named \"" + names.getText (1) + "\" already.");
    return juce::Result::ok();
}

juce::Result ArchiveLists::stamp (juce::int64 id)
{
    SqlStatement update (archive.getDatabase().getHandle(), "UPDATE lists SET modified = ? WHERE id = ?");
    if (!update.bind (1, juce::Time::currentTimeMillis()).bind (2, id).run())
        return fail ("The list cannot be changed");
    if (sqlite3_changes (archive.getDatabase().getHandle()) == 0)
        return noSuchList (id);
    return juce::Result::ok();
}

juce::Result ArchiveLists::readIds (juce::int64 id, std::vector<juce::int64>& soundIds)
{
    soundIds.clear();
    SqlStatement select (archive.getDatabase().getHandle(),
                         "SELECT sound_id FROM list_entries WHERE list_id = ? ORDER BY position");
    select.bind (1, id);
    while (select.step())
        soundIds.push_back (select.getInt (0));
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The list cannot be read");
    return juce::Result::ok();
}

// The entries written anew in their order: positions stay 0..n-1 without gaps.
juce::Result ArchiveLists::writeEntries (juce::int64 id, const std::vector<juce::int64>& soundIds)
{
    auto* db = archive.getDatabase().getHandle();
    SqlStatement clear (db, "DELETE FROM list_entries WHERE list_id = ?");
    if (!clear.bind (1, id).run())
        return fail ("The list cannot be changed");
    SqlStatement insert (db, "INSERT INTO list_entries (list_id, position, sound_id) VALUES (?, ?, ?)");
    for (size_t i = 0; i < soundIds.size(); ++i)
    {
        insert.reset();
        if (!insert.bind (1, id).bind (2, (juce::int64) i).bind (3, soundIds[i]).run())
            return fail ("The list cannot be changed");
    }
    return juce::Result::ok();
}

juce::Result ArchiveLists::create (const juce::String& name, juce::int64& id)
{
    id = 0;
    Change change (archive.getDatabase());
    if (change.getBegun().failed())
        return change.getBegun();
    juce::String trimmed;
    if (auto r = checkName (name, 0, trimmed); r.failed())
        return r;
    const auto now = juce::Time::currentTimeMillis();
    SqlStatement insert (archive.getDatabase().getHandle(),
                         "INSERT INTO lists (name, created, modified) VALUES (?, ?, ?)");
    if (!insert.bind (1, trimmed).bind (2, now).bind (3, now).run())
        return fail ("The list cannot be created");
    const auto newId = sqlite3_last_insert_rowid (archive.getDatabase().getHandle());
    if (auto r = change.commit(); r.failed())
        return r;
    id = newId;
    return juce::Result::ok();
}

juce::Result ArchiveLists::rename (juce::int64 id, const juce::String& newName)
{
    Change change (archive.getDatabase());
    if (change.getBegun().failed())
        return change.getBegun();
    juce::String trimmed;
    if (auto r = checkName (newName, id, trimmed); r.failed())
        return r;
    SqlStatement update (archive.getDatabase().getHandle(), "UPDATE lists SET name = ? WHERE id = ?");
    if (!update.bind (1, trimmed).bind (2, id).run())
        return fail ("The list cannot be renamed");
    if (auto r = stamp (id); r.failed())
        return r;
    return change.commit();
}

juce::Result ArchiveLists::remove (juce::int64 id)
{
    Change change (archive.getDatabase());
    if (change.getBegun().failed())
        return change.getBegun();
    // The entries first: they go with the list whether or not the reference checks are on.
    SqlStatement entries (archive.getDatabase().getHandle(), "DELETE FROM list_entries WHERE list_id = ?");
    SqlStatement list (archive.getDatabase().getHandle(), "DELETE FROM lists WHERE id = ?");
    if (!entries.bind (1, id).run() || !list.bind (1, id).run())
        return fail ("The list cannot be deleted");
    if (sqlite3_changes (archive.getDatabase().getHandle()) == 0)
        return noSuchList (id);
    return change.commit();
}

juce::Result ArchiveLists::addSounds (juce::int64 id, const std::vector<juce::int64>& soundIds, int position)
{
    return changeEntries (
        id,
        [&] (std::vector<juce::int64>& ids)
        {
            const int at = position < 0 ? (int) ids.size() : position;
            if (at > (int) ids.size())
                return juce::Result::fail ("The list has " + juce::String (ids.size()) +
                                           " sounds: there is no position " + juce::String (at + 1) + " to add at.");
            SqlStatement exists (archive.getDatabase().getHandle(), "SELECT 1 FROM sounds WHERE id = ?");
            for (auto sound : soundIds)
            {
                exists.reset();
                if (!exists.bind (1, sound).step())
                    return juce::Result::fail ("There is no sound " + juce::String (sound) + " in the archive.");
            }
            ids.insert (ids.begin() + at, soundIds.begin(), soundIds.end());
            return juce::Result::ok();
        });
}

juce::Result ArchiveLists::removeEntries (juce::int64 id, const std::vector<int>& positions)
{
    return changeEntries (id,
                          [&] (std::vector<juce::int64>& ids)
                          {
                              const std::set<int> gone (positions.begin(), positions.end());
                              if (!gone.empty() && (*gone.begin() < 0 || *gone.rbegin() >= (int) ids.size()))
                                  return juce::Result::fail (
                                      "The list has " + juce::String (ids.size()) + " sounds: there is no position " +
                                      juce::String ((*gone.begin() < 0 ? *gone.begin() : *gone.rbegin()) + 1) + ".");
                              std::vector<juce::int64> kept;
                              for (int i = 0; i < (int) ids.size(); ++i)
                                  if (gone.count (i) == 0)
                                      kept.push_back (ids[(size_t) i]);
                              ids = std::move (kept);
                              return juce::Result::ok();
                          });
}

juce::Result ArchiveLists::reorder (juce::int64 id, const std::vector<int>& order)
{
    return changeEntries (id,
                          [&] (std::vector<juce::int64>& ids)
                          {
                              auto sorted = order;
                              std::sort (sorted.begin(), sorted.end());
                              bool everyOnce = sorted.size() == ids.size();
                              for (size_t i = 0; everyOnce && i < sorted.size(); ++i)
                                  everyOnce = sorted[i] == (int) i;
                              if (!everyOnce)
                                  return juce::Result::fail ("A new order names every position of the list once.");
                              std::vector<juce::int64> reordered;
                              reordered.reserve (ids.size());
                              for (int from : order)
                                  reordered.push_back (ids[(size_t) from]);
                              ids = std::move (reordered);
                              return juce::Result::ok();
                          });
}

juce::Result ArchiveLists::changeEntries (juce::int64 id,
                                          const std::function<juce::Result (std::vector<juce::int64>&)>& edit)
{
    Change change (archive.getDatabase());
    if (change.getBegun().failed())
        return change.getBegun();
    if (auto r = stamp (id); r.failed())
        return r;
    std::vector<juce::int64> ids;
    if (auto r = readIds (id, ids); r.failed())
        return r;
    if (auto r = edit (ids); r.failed())
        return r;
    if (auto r = writeEntries (id, ids); r.failed())
        return r;
    return change.commit();
}

juce::Result ArchiveLists::move (juce::int64 id, int from, int to)
{
    List list;
    if (!getList (id, list))
        return noSuchList (id);
    if (from < 0 || from >= list.count || to < 0 || to >= list.count)
        return juce::Result::fail ("The list has " + juce::String (list.count) + " sounds: positions go from 1 to " +
                                   juce::String (list.count) + ".");
    std::vector<int> order ((size_t) list.count);
    for (int i = 0; i < list.count; ++i)
        order[(size_t) i] = i;
    const int moved = order[(size_t) from];
    order.erase (order.begin() + from);
    order.insert (order.begin() + to, moved);
    return reorder (id, order);
}

namespace
{
const char* const listColumns = "SELECT l.id, l.name, l.created, l.modified,"
                                " (SELECT count(*) FROM list_entries e WHERE e.list_id = l.id) FROM lists l";

void readList (SqlStatement& row, ArchiveLists::List& list)
{
    list.id = row.getInt (0);
    list.name = row.getText (1);
    list.created = row.getInt (2);
    list.modified = row.getInt (3);
    list.count = (int) row.getInt (4);
}
} // namespace

juce::Result ArchiveLists::getLists (std::vector<List>& lists)
{
    lists.clear();
    if (!archive.isOpen())
        return juce::Result::fail ("The archive is not open.");
    SqlStatement select (archive.getDatabase().getHandle(),
                         (juce::String (listColumns) + " ORDER BY l.name COLLATE NOCASE, l.id").toRawUTF8());
    while (select.step())
        readList (select, lists.emplace_back());
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The lists cannot be read");
    return juce::Result::ok();
}

bool ArchiveLists::getList (juce::int64 id, List& list)
{
    if (!archive.isOpen())
        return false;
    SqlStatement select (archive.getDatabase().getHandle(),
                         (juce::String (listColumns) + " WHERE l.id = ?").toRawUTF8());
    if (!select.bind (1, id).step())
        return false;
    readList (select, list);
    return true;
}

bool ArchiveLists::findList (const juce::String& name, List& list)
{
    std::vector<List> lists;
    if (getLists (lists).failed())
        return false;
    for (const auto& l : lists)
        if (l.name.equalsIgnoreCase (name.trim()))
        {
            list = l;
            return true;
        }
    return false;
}

juce::Result ArchiveLists::listsContaining (juce::int64 soundId, std::vector<List>& lists)
{
    lists.clear();
    if (!archive.isOpen())
        return juce::Result::fail ("The archive is not open.");
    SqlStatement select (archive.getDatabase().getHandle(),
                         (juce::String (listColumns) +
                          " WHERE l.id IN (SELECT list_id FROM list_entries WHERE sound_id = ?)"
                          " ORDER BY l.name COLLATE NOCASE, l.id")
                             .toRawUTF8());
    select.bind (1, soundId);
    while (select.step())
        readList (select, lists.emplace_back());
    if (select.getResultCode() != SQLITE_DONE)
        return fail ("The lists cannot be read");
    return juce::Result::ok();
}

juce::Result ArchiveLists::getSoundIds (juce::int64 id, std::vector<juce::int64>& soundIds)
{
    soundIds.clear();
    if (!archive.isOpen())
        return juce::Result::fail ("The archive is not open.");
    List list;
    if (!getList (id, list))
        return noSuchList (id);
    return readIds (id, soundIds);
}

juce::Result ArchiveLists::getSounds (juce::int64 id, std::vector<SoundArchive::Sound>& sounds)
{
    std::vector<juce::int64> ids;
    if (auto r = getSoundIds (id, ids); r.failed())
        return r;
    sounds = archive.getSounds (ids);
    return juce::Result::ok();
}

juce::Result ArchiveLists::getState (juce::int64 id, State& state)
{
    List list;
    if (!getList (id, list))
        return noSuchList (id);
    state.id = list.id;
    state.name = list.name;
    state.created = list.created;
    return readIds (id, state.soundIds);
}

juce::Result ArchiveLists::restore (const State& state)
{
    Change change (archive.getDatabase());
    if (change.getBegun().failed())
        return change.getBegun();
    juce::String trimmed;
    if (auto r = checkName (state.name, state.id, trimmed); r.failed())
        return r;
    SqlStatement upsert (archive.getDatabase().getHandle(),
                         "INSERT INTO lists (id, name, created, modified) VALUES (?, ?, ?, ?)"
                         " ON CONFLICT (id) DO UPDATE SET name = excluded.name, modified = excluded.modified");
    if (!upsert.bind (1, state.id)
             .bind (2, trimmed)
             .bind (3, state.created)
             .bind (4, juce::Time::currentTimeMillis())
             .run())
        return fail ("The list cannot be written");
    if (auto r = writeEntries (state.id, state.soundIds); r.failed())
        return r;
    return change.commit();
}
} // namespace v58314_archive
