/*
 * Shows a component as a modal dialog and returns its result, or -1 if another dialog is active or
 * the content is null.
 */
#include "CommandDialogContents.h"

#include "AlertDialog.h"
#include "application/ModalDialogState.h"

namespace v58314_ui
{
int runCommandDialog (const juce::String& title, std::unique_ptr<juce::Component> content)
{
    ui::ModalDialogScope scope;
    if (scope.isBusy() || content == nullptr)
        return -1;
    return AlertDialog::runModal (title, content.release());
}
} // namespace v58314_ui
