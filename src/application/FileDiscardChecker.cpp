/*
 * Asks whether modified data may be dropped, where 0 lets the caller go on and other results tell
 * it to stop.
 */
#include "FileDiscardChecker.h"

#include "CVTXResource.h"
#include "DataEditStatus.h"
#include "ui/AlertDialog.h"

namespace application
{
int FileDiscardChecker::check()
{
    if (!DataEditStatus::getInstance()->isModified())
        return 0;

    const int answer = askUser ? askUser()
                               : v58314_ui::AlertDialog::showYesNoCancel (translate ("FileDiscardCheckTitle"),
                                                                          translate ("FileDiscardCheckMessage"));
    switch (answer)
    {
        case 1:
            // Goes on only if a save flow is set and succeeds; otherwise the result is 1, as for
            // answer 0.
            return (saveFlow && saveFlow()) ? 0 : 1;
        case 2:
            return 0;
        case 0:
            return 1;
        default:
            return 2;
    }
}
} // namespace application
