/*
 * Carries out each change on the lists first, then gives the undo manager the list's state from
 * before and after it. Undo and redo don't repeat or reverse the operation: they write one of the
 * two states back whole, through Change::write(). Listeners hear of the edit itself from record()
 * or create(), and of an undo or redo from write().
 */
#include "gui/archive/ArchiveListEdits.h"

namespace v58314_ui
{
// One change of one list: the list before and after it (none: not there). Performed the
// first time by the edit itself, so perform() only writes the state again on a redo.
class ArchiveListEdits::Change : public juce::UndoableAction
{
public:
    Change (ArchiveListEdits& e, juce::int64 listId, State beforeChange, State afterChange)
        : edits (e)
        , id (listId)
        , before (std::move (beforeChange))
        , after (std::move (afterChange))
    {
    }

    bool perform() override
    {
        // UndoManager::perform() calls this at once, when the lists already hold the change; true
        // keeps the action in the history.
        if (firstTime)
        {
            firstTime = false;
            return true;
        }
        return write (after);
    }
    bool undo() override { return write (before); }
    int getSizeInUnits() override
    {
        // Grows with the entries held: adding 3 sounds to a list of 20 counts 10 + 20 + 23 = 53.
        return 10 + (int) ((before ? before->soundIds.size() : 0) + (after ? after->soundIds.size() : 0));
    }

private:
    bool write (const State& state)
    {
        // An empty state is written by removing the list: the undo of a create, the redo of a
        // delete.
        auto r = state ? edits.lists.restore (*state) : edits.lists.remove (id);
        if (r.wasOk() && edits.onChanged)
            edits.onChanged (id);
        return r.wasOk();
    }

    // The actions live in the undo manager and point back here, so this object must outlive them.
    ArchiveListEdits& edits;
    juce::int64 id;
    State before, after;
    bool firstTime = true;
};

ArchiveListEdits::ArchiveListEdits (v58314_archive::SoundArchive& archive, juce::UndoManager& u)
    : lists (archive)
    , undo (u)
{
}

ArchiveListEdits::State ArchiveListEdits::stateOf (juce::int64 id)
{
    v58314_archive::ArchiveLists::State state;
    // A failed read counts as "not there", which gives a delete its empty state after.
    if (lists.getState (id, state).failed())
        return std::nullopt;
    return state;
}

juce::Result ArchiveListEdits::record (const juce::String& name, juce::int64 id,
                                       const std::function<juce::Result()>& change)
{
    // Has to be read before change() runs. When the change fails, the return below leaves the undo
    // history as it was.
    auto before = stateOf (id);
    if (auto r = change(); r.failed())
        return r;
    undo.beginNewTransaction (name);
    undo.perform (new Change (*this, id, std::move (before), stateOf (id)), name);
    // The action's first perform() tells nobody, so the edit is reported here, once.
    if (onChanged)
        onChanged (id);
    return juce::Result::ok();
}

juce::Result ArchiveListEdits::create (const juce::String& name, juce::int64& id)
{
    // Stays 0 for the caller when the creation fails.
    id = 0;
    juce::int64 made = 0;
    // The id is known only once the list exists: the state before is "not there".
    if (auto r = lists.create (name, made); r.failed())
        return r;
    undo.beginNewTransaction ("NewArchiveList");
    undo.perform (new Change (*this, made, std::nullopt, stateOf (made)), "NewArchiveList");
    id = made;
    if (onChanged)
        onChanged (id);
    return juce::Result::ok();
}

juce::Result ArchiveListEdits::rename (juce::int64 id, const juce::String& name)
{
    return record ("RenameArchiveList", id, [&] { return lists.rename (id, name); });
}

juce::Result ArchiveListEdits::remove (juce::int64 id)
{
    return record ("DeleteArchiveList", id, [&] { return lists.remove (id); });
}

juce::Result ArchiveListEdits::addSounds (juce::int64 id, const std::vector<juce::int64>& soundIds, int position)
{
    // Returns before record(), so that adding nothing leaves no empty step to undo.
    if (soundIds.empty())
        return juce::Result::ok();
    return record ("AddToArchiveList", id, [&] { return lists.addSounds (id, soundIds, position); });
}

juce::Result ArchiveListEdits::removeEntries (juce::int64 id, const std::vector<int>& positions)
{
    if (positions.empty())
        return juce::Result::ok();
    return record ("RemoveFromArchiveList", id, [&] { return lists.removeEntries (id, positions); });
}

juce::Result ArchiveListEdits::reorder (juce::int64 id, const std::vector<int>& order)
{
    return record ("ReorderArchiveList", id, [&] { return lists.reorder (id, order); });
}
} // namespace v58314_ui
