/*
 * Turns drops on the favorites panel into undoable changes. Each edit opens a named transaction
 * before it performs its actions, so one undo takes back the whole edit, both halves of a swap
 * included. Old values are read from the library given to the constructor, while the actions write
 * to the one in DataCenter, so the two must be the same object.
 */
#include "action/FavoriteEdits.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "data/LibraryData.h"

namespace v58314_action
{
namespace
{
juce::UndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
} // namespace

FavoriteEdits::FavoriteEdits (v58314_data::LibraryData& lib)
    : library (lib)
{
}

void FavoriteEdits::assignProgram (int bank, int slot, int program)
{
    auto& undo = undoManager();
    undo.beginNewTransaction ("SetFavoriteData");
    undo.perform (new SetFavoriteParameterAction (bank, slot, program));
}

void FavoriteEdits::copyFavorite (int fromBank, int fromSlot, int bank, int slot)
{
    const int source = library.getFavorites().get (fromBank, fromSlot);
    auto& undo = undoManager();
    undo.beginNewTransaction ("CopyFavoriteData");
    undo.perform (new SetFavoriteParameterAction (bank, slot, source));
}

void FavoriteEdits::swapFavorites (int fromBank, int fromSlot, int bank, int slot)
{
    const int source = library.getFavorites().get (fromBank, fromSlot);
    // Both values are read before the first perform overwrites the target. With 7 in the source
    // and 12 in the target, a later read would leave 7 in both.
    const int target = library.getFavorites().get (bank, slot);
    auto& undo = undoManager();
    undo.beginNewTransaction ("SwapFavoriteData");
    undo.perform (new SetFavoriteParameterAction (bank, slot, source));
    undo.perform (new SetFavoriteParameterAction (fromBank, fromSlot, target));
}
} // namespace v58314_action
