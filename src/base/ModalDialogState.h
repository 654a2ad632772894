#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

namespace ui
{
// Set while one of our modal dialogs or file choosers is showing; commands and
// drops are refused meanwhile.
class ModalDialogState : public AsyncStatus<ModalDialogState, ModalDialogStateObserver>
{
public:
    void setActive (bool newActive);
    bool isActive() const { return active; }

    static void notify (ModalDialogStateObserver& o) { o.modalDialogStateChanged(); }

private:
    bool active = false;
};

// Brackets one modal dialog. The scope that found the flag clear owns it and clears
// it again; a scope that found it set is busy and its dialog must not open.
class ModalDialogScope
{
public:
    ModalDialogScope();
    ~ModalDialogScope();

    bool isBusy() const { return !ownsFlag; }

    ModalDialogScope (const ModalDialogScope&) = delete;
    ModalDialogScope& operator= (const ModalDialogScope&) = delete;

private:
    bool ownsFlag = false;
};
} // namespace ui
