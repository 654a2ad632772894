#pragma once

#include "base/Singleton.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace v58314_application
{
// The language the program runs in (decided once at start-up) and the application typeface.
class CurrentLanguageModel : public Singleton<CurrentLanguageModel>, public juce::DeletedAtShutdown
{
public:
    enum
    {
        english = 0,
        japanese = 1
    };

    int getLanguage() const { return language; }
    const juce::String& getTypefaceName() const { return typefaceName; }

    // Start-up step 1: Japanese when the loaded table says "ja".
    void loadLanguage();
    void setTypefaceName (const juce::String& name) { typefaceName = name; }

    // The framework's own words in Japanese, in the framework's translation-file form.
    static juce::String getJapaneseFrameworkMapping();

    // Installs that mapping when the language is Japanese (start-up step 9).
    void installFrameworkMapping() const;

private:
    int language = english;
    juce::String typefaceName;
};
} // namespace v58314_application
