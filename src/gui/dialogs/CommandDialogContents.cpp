/*
 * Takes ownership of a dialog's content and runs it behind the busy check; a refused content is
 * deleted on return.
 */
#include "gui/dialogs/CommandDialogContents.h"

#include "base/ModalDialogState.h"
#include "gui/dialogs/AlertDialog.h"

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
