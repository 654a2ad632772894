#include "gui/look/FontLibrary.h"

#include "base/DiagnosticOutput.h"

namespace ui
{
FontLibrary::FontLibrary() = default;

void FontLibrary::addFont (const juce::String& key, const juce::Font& font) { styles.emplace (key, font); }

juce::Font FontLibrary::getFont (const juce::String& key) const
{
    auto it = styles.find (key);
    if (it != styles.end())
        return it->second;
    application::printDiagnostic ("Font not found: %s\n", key.toRawUTF8());
    return defaultFont;
}

void FontLibrary::setFontHeight (const juce::String& key, int height)
{
    auto it = styles.find (key);
    if (it == styles.end())
    {
        application::printDiagnostic ("Font not found: %s\n", key.toRawUTF8());
        return;
    }
    it->second.setHeight ((float) height);
}

float FontLibrary::getStandardSize (int index) const { return standardSizes[juce::jlimit (0, 5, index)]; }

void FontLibrary::setStandardSizes (const float (&sizes)[6])
{
    for (int i = 0; i < 6; ++i)
        standardSizes[i] = sizes[i];
}

const juce::StringArray& FontLibrary::getListStyleKeys()
{
    static const juce::StringArray keys{ "ProgramListNumber",   "ProgramListName",          "ProgramListCategory",
                                         "ProgramListLike",     "ProgramListVoiceType",     "ProgramListVco1Wave",
                                         "ProgramListVco2Wave", "ProgramListSliderAssign",  "ProgramListMultiType",
                                         "ProgramListExpMain",  "PresetListItemPresetData", "PresetListItemProgram",
                                         "ProgramListScaleSet" };
    return keys;
}

void FontLibrary::registerFontStyles()
{
    // Style keys with their standard size index (0 = 12 pt ... 5 = 22 pt). Some styles
    // are drawn by no component; "TabBarButton" appears twice and the first one stays.
    static const std::pair<const char*, int> table[] = {
        { "ProgramListNumber", 2 },
        { "ProgramListName", 3 },
        { "ProgramListCategory", 2 },
        { "ProgramListLike", 2 },
        { "ProgramListVoiceType", 2 },
        { "ProgramListVco1Wave", 2 },
        { "ProgramListVco2Wave", 2 },
        { "ProgramListSliderAssign", 2 },
        { "ProgramListMultiType", 2 },
        { "ProgramListExpMain", 2 },
        { "FavoriteDisplayNumber", 3 },
        { "FavoriteDisplayName", 2 },
        { "ProgramListScaleSet", 2 },
        { "PresetListItemPresetData", 2 },
        { "PresetListItemProgram", 2 },
        { "MidiCommunicationDialogStatus", 3 },
        { "MidiCommunicationDialogDetail", 2 },
        { "HeaderModeButton", 0 },
        { "HeaderProgDisplay", 4 },
        { "TabBarButton", 0 },
        { "PopupMenu", 2 },
        { "TextButton", 2 },
        { "ImageTextButton", 2 },
        { "Label", 2 },
        { "AlertWindow", 2 },
        { "AlertWindowTitle", 3 },
        { "AlertWindowMessage", 2 },
        { "TabButton", 3 },
        { "DialogText", 4 },
        { "TuningDisplayNumber", 2 },
        { "UserScaleButton", 2 },
        { "TabBarButton", 2 },
        { "TuningSliderCent", 2 },
        { "TuningSliderNote", 2 },
    };
    for (auto& [key, size] : table)
        addFont (key, juce::Font (typefaceName, standardSizes[size], juce::Font::plain));
}
} // namespace ui
