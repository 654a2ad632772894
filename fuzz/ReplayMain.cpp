// Runs saved inputs through a fuzz target without libFuzzer: every file named on the
// command line, and every file inside every folder named. Used by the ordinary tests
// to replay the saved corpora; a crash or a sanitizer report fails the run.
#include "FuzzSupport.h"

#include <iostream>

int main (int argc, char** argv)
{
    int count = 0;
    auto runFile = [&count] (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        if (!file.loadFileAsData (bytes))
        {
            std::cerr << "cannot read " << file.getFullPathName() << "\n";
            return false;
        }
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
        ++count;
        return true;
    };

    for (int i = 1; i < argc; ++i)
    {
        const juce::File path (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        if (path.isDirectory())
        {
            for (auto& entry : juce::RangedDirectoryIterator (path, true, "*", juce::File::findFiles))
                if (!runFile (entry.getFile()))
                    return 1;
        }
        else if (!runFile (path))
            return 1;
    }
    if (count == 0)
    {
        std::cerr << "no inputs\n";
        return 1;
    }
    std::cout << "replayed " << count << " inputs\n";
    brsn_fuzz::shutDown();
    return 0;
}
