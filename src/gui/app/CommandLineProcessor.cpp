#include "gui/app/CommandLineProcessor.h"

#include "base/ModalDialogState.h"
#include "base/SelectionStatus.h"
#include "gui/app/ApplicationStartupProcess.h"
#include "gui/app/FileDialogProcessor.h"
#include "gui/app/FileDiscardChecker.h"
#include "gui/app/FileDropProcessor.h"

namespace v58314_application
{
CommandLineProcessor::CommandLineProcessor (ApplicationStartupProcess* process)
    : startupProcess (process)
{
}

juce::StringArray CommandLineProcessor::tokenize (const juce::String& commandLine)
{
    juce::StringArray tokens;
    juce::String current;
    bool quoted = false;

    for (auto c : commandLine)
    {
        if (quoted)
        {
            if (c == '"')
            {
                tokens.add (current);
                current.clear();
                quoted = false;
            }
            else
                current += c;
        }
        else if (c == '"')
            quoted = true;
        else if (c == ' ')
        {
            tokens.add (current);
            current.clear();
        }
        else
            current += c;
    }

    if (current.isNotEmpty())
        tokens.add (current);
    return tokens;
}

CommandLineProcessor::Outcome CommandLineProcessor::process (const juce::String& commandLine)
{
    if (ui::ModalDialogState::getInstance()->isActive())
        return Outcome::ignored;

    for (auto& token : tokenize (commandLine))
    {
        if (token.startsWith ("-"))
            continue;

        const int kind = FileDropProcessor::kindOf (token);
        if (kind == FileDropProcessor::kindNone)
            continue;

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
    return Outcome::nothing;
}
} // namespace v58314_application
