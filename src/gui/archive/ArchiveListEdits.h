#pragma once

#include "archive/ArchiveLists.h"

#include <juce_data_structures/juce_data_structures.h>
#include <optional>

namespace v58314_ui
{
// The archive window's changes of the lists, each one named undo transaction on the
// window's own undo manager (the library's history is another): create, rename, delete,
// add, remove and reorder. An undo writes the list back as it was before the change, a
// redo as it was after; a list deleted comes back under its id with its entries.
class ArchiveListEdits
{
public:
    ArchiveListEdits (v58314_archive::SoundArchive& archive, juce::UndoManager& undo);

    juce::Result create (const juce::String& name, juce::int64& id);
    juce::Result rename (juce::int64 id, const juce::String& name);
    juce::Result remove (juce::int64 id);
    juce::Result addSounds (juce::int64 id, const std::vector<juce::int64>& soundIds, int position = -1);
    juce::Result removeEntries (juce::int64 id, const std::vector<int>& positions);
    juce::Result reorder (juce::int64 id, const std::vector<int>& order);

    v58314_archive::ArchiveLists& getLists() { return lists; }

    // After every change, an undo and a redo, with the list it touched.
    std::function<void (juce::int64 listId)> onChanged;

private:
    using State = std::optional<v58314_archive::ArchiveLists::State>;
    class Change;
    juce::Result record (const juce::String& name, juce::int64 id, const std::function<juce::Result()>& change);
    State stateOf (juce::int64 id);

    v58314_archive::ArchiveLists lists;
    juce::UndoManager& undo;
};
} // namespace v58314_ui
