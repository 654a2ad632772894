#include "data/ProgramFinder.h"

#include "data/LibraryData.h"
#include "data/ParameterDescriptor.h"

#include <algorithm>

namespace v58314_data
{
juce::StringArray ProgramFinder::listTexts (const ProgramData& program)
{
    juce::StringArray texts;
    texts.add (program.getName());
    for (auto parameter : ProgramParameters::listParameters)
        texts.add (ProgramData::getParameterText (program.getBytes(), ProgramParameters::soundGroup, parameter));
    return texts;
}

bool ProgramFinder::matches (const ProgramData& program, const juce::StringArray& words)
{
    if (words.isEmpty())
        return false;
    const auto texts = listTexts (program);
    for (const auto& word : words)
    {
        bool found = false;
        for (const auto& text : texts)
            if (text.containsIgnoreCase (word))
            {
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    return true;
}

std::vector<int> ProgramFinder::find (const LibraryData& library, const juce::String& query)
{
    juce::StringArray words;
    words.addTokens (query, " \t", "");
    words.removeEmptyStrings();
    std::vector<int> result;
    if (words.isEmpty())
        return result;
    for (int slot = 0; slot < LibraryData::programCount; ++slot)
        if (matches (library.getProgram (slot), words))
            result.push_back (slot);
    return result;
}

int ProgramFinder::next (const std::vector<int>& matches, int from, bool forward)
{
    if (matches.empty())
        return -1;
    if (forward)
    {
        const auto it = std::upper_bound (matches.begin(), matches.end(), from);
        return it != matches.end() ? *it : matches.front();
    }
    const auto it = std::lower_bound (matches.begin(), matches.end(), from);
    return it != matches.begin() ? *std::prev (it) : matches.back();
}
} // namespace v58314_data
