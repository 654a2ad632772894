#include "gui/app/CommandLineProcessor.h"

#include "base/CVTXResource.h"
#include "base/ModalDialogState.h"
#include "base/SelectionStatus.h"
#include "gui/app/ApplicationStartupProcess.h"
#include "gui/app/FileDialogProcessor.h"
#include "gui/app/FileDiscardChecker.h"
#include "gui/app/FileDropProcessor.h"
#include "gui/dialogs/AlertDialog.h"

namespace v58314_application
{
CommandLineProcessor::CommandLineProcessor (ApplicationStartupProcess* process)
    : startupProcess (process)
{
}

CommandLineProcessor::Outcome CommandLineProcessor::process (const juce::StringArray& arguments)
{
    if (ui::ModalDialogState::getInstance()->isActive())
        return Outcome::ignored;

    juce::StringArray unusable;
    for (auto& token : arguments)
    {
        if (token.startsWith ("-"))
            continue;

        const int kind = FileDropProcessor::kindOf (token);
        if (kind == FileDropProcessor::kindNone)
        {
            if (token.isNotEmpty())
                unusable.add (token);
            continue;
        }

        handledPath = token;
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (token);
        if (kind == FileDropProcessor::kindLibrary)
        {
            if (startupProcess != nullptr)
                startupProcess->setOpenedFromFile();
            if (application::FileDiscardChecker().check() != 0)
                return Outcome::libraryKept;
            FileDropProcessor::openLibrary (file);
            return Outcome::libraryOpened;
        }
        if (kind == FileDropProcessor::kindProgram)
        {
            if (startupProcess != nullptr)
                startupProcess->setOpenedFromFile();
            auto* selection = ui::SelectedProgramStatus::getInstance();
            if (selection->getCount() > 0)
                FileDropProcessor::loadProgramInto (file, selection->get (0));
            return Outcome::programLoaded;
        }
        if (kind == FileDropProcessor::kindSysEx)
        {
            if (startupProcess != nullptr)
                startupProcess->setOpenedFromFile();
            auto* selection = ui::SelectedProgramStatus::getInstance();
            FileDialogProcessor::importSysExFrom (file, selection->getCount() > 0 ? selection->get (0) : 0);
            return Outcome::sysExImported;
        }
        FileDropProcessor::importPreset (file);
        return Outcome::presetImported;
    }
    if (unusable.isEmpty())
        return Outcome::nothing;

    // The user asked for a file: what the synthesizer holds must not arrive in its place
    // as if it had been opened.
    if (startupProcess != nullptr)
        startupProcess->setOpenedFromFile();
    v58314_ui::AlertDialog::showMessage (translate ("CommonErrorDialogTitle"), translate ("CommandLineNoFileToOpen") +
                                                                                   "\n\n" +
                                                                                   unusable.joinIntoString ("\n"));
    return Outcome::unusable;
}
} // namespace v58314_application
