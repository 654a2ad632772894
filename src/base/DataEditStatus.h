#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

namespace application
{
// The unsaved-changes flag: the library differs from the last saved or opened state.
//
// Every state the undo history can return to has a number (a position): an action
// takes a new one when it is first performed, keeps it for every redo, and its undo
// goes back to the one before it. Saving or opening sets the clean point at the
// current position; the flag is on whenever the position is elsewhere, so undoing
// past a save turns it on and redoing back to the save turns it off again.
class DataEditStatus : public AsyncStatus<DataEditStatus, DataEditStatusListener>
{
public:
    // false: the current state is now the saved one (a save, an open, a new library).
    // true: a change the undo history cannot take back; no position is clean any more.
    void setModified (bool newModified);
    bool isModified() const { return modified; }

    using Position = juce::int64;
    Position getPosition() const { return position; }
    // A position no state has had before.
    Position newPosition() { return ++lastPosition; }
    // The history moved to a state (a perform, an undo, a redo).
    void moveTo (Position newPosition);

    static void notify (DataEditStatusListener& l) { l.dataEditStatusChanged(); }

private:
    void update (bool newModified);

    static constexpr Position nowhere = -1;
    bool modified = false;
    Position position = 0, clean = 0, lastPosition = 0;
};
} // namespace application
