#pragma once

#include <juce_core/juce_core.h>

namespace v58314_application
{
class ApplicationStartupProcess;

// Handles the file paths of a command line, at start and when the program is
// launched again while it runs (the later launch hands its arguments over one by one).
// Built on the stack around one call.
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor (ApplicationStartupProcess* startupProcess);

    // What the walk over the arguments settled on.
    enum class Outcome
    {
        ignored,        // a modal dialog was showing
        nothing,        // no argument but switches
        unusable,       // files were named, none of a kind we handle (the user is told)
        libraryOpened,  // a ".brsnlib" (discard check passed)
        libraryKept,    // a ".brsnlib" whose discard check said stop
        programLoaded,  // a ".brsnprog"
        presetImported, // a ".brsnpreset"
        sysExImported,  // a ".syx" or ".mid", from the first selected program on
    };

    // The arguments as the program was given them, each one whole (blanks and quotes
    // belong to the name); those starting with "-" are switches and skipped. The first
    // that names a kind we handle is handled.
    Outcome process (const juce::StringArray& arguments);

    const juce::String& getHandledPath() const { return handledPath; }

private:
    ApplicationStartupProcess* startupProcess;
    juce::String handledPath;
};
} // namespace v58314_application
