#include "application/Utf8Text.h"
#include "application/brsnLibrarianApplication.h"

#include <cstring>
#include <string>
#include <vector>

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new brsnLibrarianApplication(); }

// The framework reads every argument as UTF-8 without checking it, and a file name
// handed over by a desktop or a shell may be any bytes. Each argument is made
// well-formed first (malformed sequences become U+FFFD); such a name then names no
// file, which the file operations report as they report any missing file.
int main (int argc, char* argv[])
{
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
