#include "FuzzSupport.h"

#include "file/MemoryBasedZipUncompressor.h"

#include <cstdio>
#include <cstdlib>

namespace brsn_fuzz
{
namespace
{
juce::ScopedJuceInitialiser_GUI* initialiser = nullptr;
}

void initialiseOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Nothing a target does may reach the user's own settings.
    // In memory when the machine has a memory file system: targets that read files write
    // one per input, and the framework syncs every file it replaces.
    const juce::File shm ("/dev/shm");
    const auto temp =
        shm.isDirectory() && shm.hasWriteAccess() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto home = temp.getNonexistentChildFile (
        "brsn-fuzz-home-" + juce::String (juce::Time::getMillisecondCounter()), "", false);
    home.createDirectory();
    static std::string homePath = home.getFullPathName().toStdString();
    std::atexit ([] { juce::File (homePath).deleteRecursively(); });
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    // Not shut down at exit, where the framework's own statics may already be gone:
    // only shutDown() below ends it.
    initialiser = new juce::ScopedJuceInitialiser_GUI();
}

void beginInput()
{
    initialiseOnce();
    juce::StringPool::getGlobalPool().garbageCollect();
}

void shutDown()
{
    delete initialiser;
    initialiser = nullptr;
}

juce::File getScratchFolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("scratch");
        f.createDirectory();
        return f;
    }();
    return folder;
}

bool writeFile (const juce::File& file, const void* data, size_t size)
{
    std::FILE* f = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
    if (f == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite (data, 1, size, f) == size;
    return std::fclose (f) == 0 && written;
}

juce::MemoryBlock archiveFromInput (const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 'P' && data[1] == 'K')
        return juce::MemoryBlock (data, size);

    const juce::String separator (memberSeparator);
    const auto separatorLength = (size_t) separator.length();
    MemoryBasedZipBuilder builder;
    size_t start = 0;
    while (start <= size)
    {
        size_t end = start;
        // The first byte is looked at before the whole separator: a call per byte
        // through the sanitizers' memcmp took a fifth of the library target's time.
        while (end < size && !(data[end] == (uint8_t) memberSeparator[0] && end + separatorLength <= size &&
                               std::memcmp (data + end, memberSeparator, separatorLength) == 0))
            ++end;
        size_t nameEnd = start;
        while (nameEnd < end && data[nameEnd] != '\n')
            ++nameEnd;
        const auto name =
            juce::String::fromUTF8 (reinterpret_cast<const char*> (data + start), (int) (nameEnd - start));
        const size_t bodyStart = std::min (end, nameEnd + 1);
        builder.addEntry (name, data + bodyStart, end - bodyStart, 0);
        if (end >= size)
            break;
        start = end + separatorLength;
    }
    juce::MemoryOutputStream out;
    builder.writeToStream (out);
    return out.getMemoryBlock();
}

juce::MemoryBlock bundleFromArchive (const juce::MemoryBlock& archive)
{
    MemoryBasedZipUncompressor zip;
    zip.openFromMemory (archive);
    zip.extractAll();
    juce::MemoryOutputStream out;
    bool first = true;
    for (auto& [name, bytes] : zip.getExtracted())
    {
        if (!first)
            out << memberSeparator;
        first = false;
        out << name << "\n";
        out.write (bytes.getData(), bytes.getSize());
    }
    return out.getMemoryBlock();
}
} // namespace brsn_fuzz
