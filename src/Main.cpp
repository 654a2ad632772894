#include "base/Utf8Text.h"
#include "gui/app/brsnLibrarianApplication.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new brsnLibrarianApplication(); }

namespace
{
const char* const usage = R"(usage: brisane-librarian [FILE]

Opens the brisane Sound Librarian window. A FILE given here is opened at start, or
handed to the window already running: a library (.brsnlib) replaces the open library,
a program (.brsnprog) goes into the selected program, a preset package (.brsnpreset)
is installed, the dumps of a SysEx file (.syx) or MIDI file (.mid) go in from the
selected program on (a whole memory opens as a new library).

Options:
  --simulated-device[=LIB.brsnlib]
                    add a simulated brisane on in-process ports (its memory from LIB)
  --simulated-fault=NAME[:K]
                    make it misbehave (see brisane-cli --help)
  --simulated-device-after=SECONDS
                    plug the simulated brisane in only that many seconds after start
  --simulated-device-detach-after=SECONDS
                    pull the simulated brisane out that many seconds after start
  --help            this text
  --version         the version
)";

bool hasArgument (int argc, char* argv[], const char* wanted)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp (argv[i], wanted) == 0)
            return true;
    return false;
}

// The window needs an X server. Without one the framework cannot even report it, so
// the connection is tried here first and its absence told in words. A server that is
// there can still refuse a connection now and then while other clients connect at the
// same moment (as a desktop session starts its programs), so a refusal is tried again
// for a little while before it counts.
bool canOpenDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    const int attempts = name != nullptr && *name != '\0' ? 20 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));
        if (Display* display = XOpenDisplay (nullptr))
        {
            XCloseDisplay (display);
            return true;
        }
    }
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (hasArgument (argc, argv, "--help") || hasArgument (argc, argv, "-h"))
    {
        std::fputs (usage, stdout);
        return 0;
    }
    if (hasArgument (argc, argv, "--version"))
    {
        std::printf ("brisane Sound Librarian %s\n", BRSN_VERSION);
        return 0;
    }
    if (!canOpenDisplay())
    {
        const char* name = std::getenv ("DISPLAY");
        std::fprintf (stderr,
                      "brisane-librarian: cannot open the X display %s; the librarian needs a graphical session.\n",
                      name != nullptr && *name != '\0' ? name : "(DISPLAY is not set)");
        return 1;
    }

    // The framework reads every argument as UTF-8 without checking it, and a file name
    // handed over by a desktop or a shell may be any bytes. Each argument is made
    // well-formed first (malformed sequences become U+FFFD); such a name then names no
    // file, which the file operations report as they report any missing file.
    std::vector<std::string> arguments;
    arguments.reserve ((size_t) argc);
    for (int i = 0; i < argc; ++i)
    {
        const auto length = std::strlen (argv[i]);
        if (application::Utf8Text::isValid (argv[i], length))
            arguments.emplace_back (argv[i], length);
        else
            arguments.emplace_back (application::Utf8Text::decode (argv[i], length).toStdString());
    }

    std::vector<const char*> checked;
    for (auto& argument : arguments)
        checked.push_back (argument.c_str());
    checked.push_back (nullptr);

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, checked.data());
}
