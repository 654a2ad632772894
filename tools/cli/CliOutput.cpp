#include "CliOutput.h"

#include "base/CVTXResource.h"
#include "file/FileReaderWriter.h"
#include "midi/MidiCommunicationResult.h"

#include <iostream>

namespace brisane_cli
{
namespace
{
struct FailureKind
{
    Failure failure;
    int base; // "error" is the base, plus the result code where one comes with it
    bool addsCode;
    int exitStatus; // a transfer's "the ports did not open" aside (exitStatus below)
};

const FailureKind failureKinds[] = {
    { Failure::usage, 1, false, exitUsage },
    { Failure::noSuchSound, 2, false, exitUsage },
    { Failure::read, 100, true, exitFile },
    { Failure::write, 200, true, exitFile },
    { Failure::transfer, 300, true, exitSynthesizer },
    { Failure::archive, 400, false, exitArchive },
};

const FailureKind& kindOf (Failure failure)
{
    for (auto& kind : failureKinds)
        if (kind.failure == failure)
            return kind;
    return failureKinds[0];
}
} // namespace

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

int CliOutput::errorNumber (Failure failure, int code)
{
    const auto& kind = kindOf (failure);
    return kind.addsCode ? kind.base + code : kind.base;
}

int CliOutput::exitStatus (Failure failure, int code)
{
    // Of the transfers' results "the ports did not open" (no synthesizer found, or its
    // ports gone or taken) and "disconnected" (its ports went during the transfer) mean
    // there is no connection; every other one is an answer that did not come or was
    // wrong, or a message that could not be sent.
    if (failure == Failure::transfer && (code == midi::resultFailedToOpenDialog || code == midi::resultDisconnected))
        return exitNotConnected;
    return kindOf (failure).exitStatus;
}

int CliOutput::fail (Failure failure, int code, const juce::String& message, const juce::String& detail) const
{
    const int number = errorNumber (failure, code);
    if (json)
    {
        auto value = object ({ { "error", number }, { "message", message } });
        if (detail.isNotEmpty())
            value.getDynamicObject()->setProperty ("detail", detail);
        std::cout << juce::JSON::toString (value, true).toStdString() << std::endl;
    }
    else
    {
        std::cerr << "error " << number << ": " << message.toStdString();
        if (detail.isNotEmpty())
            std::cerr << " (" << detail.toStdString() << ")";
        std::cerr << std::endl;
    }
    return exitStatus (failure, code);
}

int CliOutput::usage (const juce::String& message, const juce::String& helpHint) const
{
    if (json)
        return fail (Failure::usage, 0, message);
    std::cerr << "brisane-cli: " << message.toStdString() << "\n(" << helpHint.toStdString() << " tells more)\n";
    return exitUsage;
}

int CliOutput::readError (int code, const juce::String& detail) const
{
    return fail (Failure::read, code, translate (file::getReadErrorKey (code)), detail);
}

int CliOutput::writeError (int code) const
{
    return fail (Failure::write, code, translate (file::getWriteErrorKey (code)));
}

void CliOutput::result (const juce::var& value, const juce::String& text) const
{
    if (json)
        std::cout << juce::JSON::toString (value).toStdString() << std::endl;
    else if (text.isNotEmpty())
        std::cout << text.toStdString() << std::flush;
}
} // namespace brisane_cli
