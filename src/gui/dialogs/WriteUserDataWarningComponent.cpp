#include "gui/dialogs/WriteUserDataWarningComponent.h"

#include "base/CVTXResource.h"

namespace v58314_ui
{
// The four lines are one paragraph; each English line ends in its own blank.
WriteUserDataWarningComponent::WriteUserDataWarningComponent()
    : WriteConfirmationComponent (
          { { { translate ("WriteUserDataWarningDialogLine1") + translate ("WriteUserDataWarningDialogLine2") +
                    translate ("WriteUserDataWarningDialogLine3") + translate ("WriteUserDataWarningDialogLine4"),
                { 16, 16, 504, 112 } } },
            translate ("WriteUserDataWarningDialogDontConfirmNext"),
            { 17, 139, 256, 24 },
            translate ("WriteUserDataWarningDialogOk"),
            { 318, 139, 127, 24 },
            { 453, 139, 72, 24 },
            541,
            179 })
{
    auto& message = getMessageLabel();
    message.setJustificationType (juce::Justification::topLeft);
    message.setMinimumHorizontalScale (1.0f);
    // The whole box holds text: seven lines of the label style, which the longer
    // Japanese paragraph needs.
    message.setBorderSize ({});
}
} // namespace v58314_ui
