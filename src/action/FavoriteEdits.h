#pragma once

namespace v58314_data
{
class LibraryData;
} // namespace v58314_data

namespace v58314_action
{
// The edits of the favorites panel, each one named undo transaction on the library's
// favorites, performed through the application undo manager.
class FavoriteEdits
{
public:
    explicit FavoriteEdits (v58314_data::LibraryData& library);

    // A program dropped on a tile: the tile points at it.
    void assignProgram (int bank, int slot, int program);
    // A tile dropped on another: the target takes the source's program ...
    void copyFavorite (int fromBank, int fromSlot, int bank, int slot);
    // ... and, without Ctrl, the source takes the target's.
    void swapFavorites (int fromBank, int fromSlot, int bank, int slot);

private:
    v58314_data::LibraryData& library;
};
} // namespace v58314_action
