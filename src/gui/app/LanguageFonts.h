#pragma once

#include <juce_core/juce_core.h>

namespace v58314_application
{
// Start-up step 2: chooses the application typeface and sets up the font library.
void loadFonts();

// "Meiryo UI" where installed; otherwise a face we install that has Japanese glyphs;
// otherwise the platform's default sans-serif face.
juce::String chooseTypefaceName (const juce::StringArray& installedFaces);
} // namespace v58314_application
