#include "gui/app/LanguageFonts.h"

#include "base/CurrentLanguageModel.h"
#include "gui/look/FontLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_application
{
juce::String chooseTypefaceName (const juce::StringArray& installedFaces)
{
    for (auto* face : { "Meiryo UI", "IPAGothic", "IPAPGothic", "Noto Sans CJK JP" })
        if (installedFaces.contains (face))
            return face;
    return juce::Font::getDefaultSansSerifFontName();
}

void loadFonts()
{
    const auto typeface = chooseTypefaceName (juce::Font::findAllTypefaceNames());

    auto* fonts = ui::FontLibrary::getInstance();
    fonts->setTypefaceName (typeface);
    CurrentLanguageModel::getInstance()->setTypefaceName (typeface);

    const float sizes[6]{ 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f };
    fonts->setStandardSizes (sizes);
    fonts->setDefaultFont (juce::Font (typeface, 16.0f, juce::Font::plain));

    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (typeface);
}
} // namespace v58314_application
