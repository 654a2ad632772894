#include "base/ModalDialogState.h"

namespace ui
{
void ModalDialogState::setActive (bool newActive)
{
    active = newActive;
    triggerAsyncUpdate();
}

ModalDialogScope::ModalDialogScope()
{
    auto* state = ModalDialogState::getInstance();
    if (!state->isActive())
    {
        state->setActive (true);
        ownsFlag = true;
    }
}

ModalDialogScope::~ModalDialogScope()
{
    if (ownsFlag)
        if (auto* state = ModalDialogState::getInstanceWithoutCreating())
            state->setActive (false);
}
} // namespace ui
