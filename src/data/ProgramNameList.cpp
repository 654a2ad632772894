#include "data/ProgramNameList.h"

#include "data/LibraryData.h"
#include "data/ProgramFinder.h"

namespace v58314_data
{
juce::String ProgramNameList::asText (const LibraryData& library)
{
    juce::String text;
    text.preallocateBytes (LibraryData::programCount * 18);
    for (int slot = 0; slot < LibraryData::programCount; ++slot)
        text << juce::String (slot + 1).paddedLeft ('0', 3) << " " << library.getProgram (slot).getName().trimEnd()
             << "\n";
    return text;
}

juce::String ProgramNameList::csvField (const juce::String& text)
{
    if (text.containsAnyOf (",\"\r\n") || text != text.trim())
        return "\"" + text.replace ("\"", "\"\"") + "\"";
    return text;
}

juce::String ProgramNameList::asCsv (const LibraryData& library)
{
    juce::String csv ("Slot,Name,Voice mode,VCO1 wave,VCO2 wave,Multi type,Microtuning\r\n");
    for (int slot = 0; slot < LibraryData::programCount; ++slot)
    {
        auto texts = ProgramFinder::listTexts (library.getProgram (slot));
        texts.set (0, texts[0].trimEnd());
        csv << juce::String (slot + 1);
        for (const auto& field : texts)
            csv << "," << csvField (field);
        csv << "\r\n";
    }
    return csv;
}
} // namespace v58314_data
