#include "gui/app/RecoveryGuard.h"

#include "base/ApplicationUndoManager.h"
#include "base/CVTXResource.h"
#include "base/DataEditStatus.h"
#include "base/LastSavedFileStatus.h"
#include "commands/FileAccessProcessor.h"
#include "data/DataCenter.h"
#include "file/LibraryFile.h"
#include "gui/dialogs/AlertDialog.h"

namespace v58314_application
{
RecoveryGuard::RecoveryGuard()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener (this);
    application::DataEditStatus::getInstance()->addListener (this);
    lookSoon();
}

RecoveryGuard::~RecoveryGuard()
{
    stopTimer();
    if (auto* undo = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undo->removeChangeListener (this);
    if (auto* edits = application::DataEditStatus::getInstanceWithoutCreating())
        edits->removeListener (this);
}

void RecoveryGuard::check()
{
    if (!application::DataEditStatus::getInstance()->isModified())
    {
        if (kept)
            writer.discard();
        kept = false;
        changed = false;
        return;
    }
    if (changed || !kept)
    {
        // The copy is the only work here; serializing and writing happen on the worker.
        writer.submit (v58314_data::DataCenter::getInstance()->getLibraryData(),
                       application::LastSavedFileStatus::getInstance()->getFile());
        kept = true;
        changed = false;
    }
}

void RecoveryGuard::discard()
{
    stopTimer();
    writer.discard();
    kept = false;
}

bool RecoveryGuard::offerRestore()
{
    RecoveryWriter::Found found;
    if (!RecoveryWriter::find (found))
        return false;
    const auto question = translate ("RecoveryQuestion").replace ("%1", found.time.formatted ("%Y-%m-%d %H:%M:%S"));
    const int answer =
        askUser ? askUser (question) : v58314_ui::AlertDialog::showYesNoCancel (translate ("RecoveryTitle"), question);
    if (answer == 0)
        return false;
    v58314_data::LibraryData library;
    if (answer != 1 || v58314_file::LibraryFileReader (library).read (found.library) != 0)
    {
        RecoveryWriter::remove();
        return false;
    }
    FileAccessProcessor().openAsNewDocument (library);
    application::LastSavedFileStatus::getInstance()->setFile (found.document);
    return true;
}
} // namespace v58314_application
