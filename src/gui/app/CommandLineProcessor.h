#pragma once

#include <juce_core/juce_core.h>

namespace v58314_application
{
class ApplicationStartupProcess;

// Handles the file paths of a command line, at start and when the program is
// launched again while it runs. Built on the stack around one call.
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor (ApplicationStartupProcess* startupProcess);

    // What the walk over the tokens settled on.
    enum class Outcome
    {
        ignored,        // a modal dialog was showing
        nothing,        // no token named a file we handle
        libraryOpened,  // a ".brsnlib" (discard check passed)
        libraryKept,    // a ".brsnlib" whose discard check said stop
        programLoaded,  // a ".brsnprog"
        presetImported, // a ".brsnpreset"
        sysExImported,  // a ".syx" or ".mid", from the first selected program on
    };

    Outcome process (const juce::String& commandLine);

    const juce::String& getHandledPath() const { return handledPath; }

    // Blanks end a token (two blanks give an empty one); a double-quoted run keeps its
    // blanks and ends the token at its closing quote; the quotes are dropped.
    static juce::StringArray tokenize (const juce::String& commandLine);

private:
    ApplicationStartupProcess* startupProcess;
    juce::String handledPath;
};
} // namespace v58314_application
