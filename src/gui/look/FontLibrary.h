#pragma once

#include "base/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

namespace ui
{
// Maps text style keys to fonts, so every text of the interface is styled by name.
class FontLibrary : public Singleton<FontLibrary>, public juce::DeletedAtShutdown
{
public:
    FontLibrary();

    // The first registration of a key wins.
    void addFont (const juce::String& key, const juce::Font& font);
    // A copy of the style; an unknown key writes a diagnostic line and gives the default font.
    juce::Font getFont (const juce::String& key) const;
    void setFontHeight (const juce::String& key, int height);
    bool hasFont (const juce::String& key) const { return styles.count (key) != 0; }

    void setTypefaceName (const juce::String& name) { typefaceName = name; }
    const juce::String& getTypefaceName() const { return typefaceName; }
    void setDefaultFont (const juce::Font& font) { defaultFont = font; }
    const juce::Font& getDefaultFont() const { return defaultFont; }

    float getStandardSize (int index) const;
    void setStandardSizes (const float (&sizes)[6]);

    // Start-up: fills the style table with the interface's named styles.
    void registerFontStyles();

    // The list styles that follow the list row height.
    static const juce::StringArray& getListStyleKeys();

private:
    juce::String typefaceName{ "Arial Unicode MS" };
    juce::Font defaultFont{ "Arial Unicode MS", 18.0f, juce::Font::plain };
    float standardSizes[6]{ 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f };
    std::map<juce::String, juce::Font> styles;
};
} // namespace ui
