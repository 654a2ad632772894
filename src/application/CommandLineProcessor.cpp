/*
 * Picks the first file of a known kind from a command line, remembers its path and reports the
 * outcome. The text is split into tokens, options are passed over, and the suffix decides the
 * kind. For a library or a program the startup process is told that a file was named.
 */
#include "CommandLineProcessor.h"

#include "ApplicationStartupProcess.h"
#include "FileDiscardChecker.h"
#include "ModalDialogState.h"

namespace v58314_application
{
CommandLineProcessor::CommandLineProcessor (ApplicationStartupProcess* process)
    : startupProcess (process)
{
}

// Splits at spaces, except inside double quotes, which are dropped. A space after a closing quote
// adds an empty token: "x y" z gives x y, an empty token and z. Empty tokens match no suffix, so
// process passes over them. An unclosed quote takes the rest of the line as one token.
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

        // Lower case serves the comparison only; handledPath keeps the spelling given.
        const auto lower = token.toLowerCase();
        if (lower.endsWith (".brsnlib"))
        {
            handledPath = token;
            if (startupProcess != nullptr)
                startupProcess->setOpenedFromFile();
            // A nonzero answer means the current library stays; the startup process has been told
            // of the file by then.
            if (application::FileDiscardChecker().check() != 0)
                return Outcome::libraryKept;
            // The library is opened through the file operations here once they exist.
            return Outcome::libraryOpened;
        }
        if (lower.endsWith (".brsnprog"))
        {
            handledPath = token;
            if (startupProcess != nullptr)
                startupProcess->setOpenedFromFile();
            // Loaded into the first selected slot through the file operations once they exist.
            return Outcome::programLoaded;
        }
        if (lower.endsWith (".brsnpreset"))
        {
            handledPath = token;
            // Imported through the file operations once they exist.
            return Outcome::presetImported;
        }
    }
    return Outcome::nothing;
}
} // namespace v58314_application
