/*
 * Prints command outcomes as plain text or JSON, depending on the json flag, and holds the option
 * and path helpers. Error codes become text through their resource keys and end in failure, whose
 * return value serves a command directly as its exit status.
 */
#include "CliOutput.h"

#include "base/CVTXResource.h"
#include "file/FileReaderWriter.h"

#include <iostream>

namespace brisane_cli
{
juce::String takeOption (juce::StringArray& args, const juce::String& name)
{
    const int i = args.indexOf (name);
    // A name in last place has no value to take: it stays in args, where the caller's argument
    // count can catch it.
    if (i < 0 || i + 1 >= args.size())
        return {};
    auto value = args[i + 1];
    args.removeRange (i, 2);
    return value;
}

juce::File fileArgument (const juce::String& path)
{
    // getChildFile returns an absolute path unchanged, so both forms work.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::var CliOutput::object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    // The var takes a counted reference to the object, so nothing has to delete it.
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : properties)
        o->setProperty (name, value);
    return juce::var (o);
}

int CliOutput::failure (int code, const juce::String& message, const juce::String& detail) const
{
    if (json)
    {
        auto value = object ({ { "error", code }, { "message", message } });
        if (detail.isNotEmpty())
            value.getDynamicObject()->setProperty ("detail", detail);
        std::cout << juce::JSON::toString (value).toStdString() << std::endl;
    }
    else
    {
        std::cerr << "error " << code << ": " << message.toStdString();
        if (detail.isNotEmpty())
            std::cerr << " (" << detail.toStdString() << ")";
        std::cerr << std::endl;
    }
    return exitFailure;
}

int CliOutput::readError (int code, const juce::String& detail) const
{
    return failure (code, translate (file::getReadErrorKey (code)), detail);
}

int CliOutput::writeError (int code) const { return failure (code, translate (file::getWriteErrorKey (code)), {}); }

void CliOutput::result (const juce::var& value, const juce::String& text) const
{
    if (json)
        std::cout << juce::JSON::toString (value).toStdString() << std::endl;
    else if (text.isNotEmpty())
        std::cout << text.toStdString() << std::flush;
}
} // namespace brisane_cli
