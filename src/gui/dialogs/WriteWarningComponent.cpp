/*
 * Supplies the texts and bounds for the shared confirmation body, which builds the controls and
 * handles the clicks.
 */
#include "gui/dialogs/WriteWarningComponent.h"

#include "base/CVTXResource.h"

namespace v58314_ui
{
// The places add up to the width of 456: Cancel starts at 368, is 72 wide and leaves a margin of
// 16.
WriteWarningComponent::WriteWarningComponent()
    : WriteConfirmationComponent ({ { { translate ("WriteWarningDialogLine1"), { 16, 16, 424, 16 } },
                                      { translate ("WriteWarningDialogLine2"), { 16, 40, 424, 16 } } },
                                    translate ("WriteWarningDialogDontConfirmNext"),
                                    { 16, 72, 256, 24 },
                                    translate ("CommonOK"),
                                    { 288, 72, 72, 24 },
                                    { 368, 72, 72, 24 },
                                    456,
                                    112 })
{
}
} // namespace v58314_ui
