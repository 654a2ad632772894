#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// A one-line question of the archive window (a list's name, the first slot): a small
// window centred on the window in front, its field taking the keys at once; Return
// answers, Escape cancels. `answered` hears the text only when OK was chosen, and only
// while `owner` still exists.
struct ArchivePrompt
{
    static void ask (juce::Component& owner, const juce::String& title, const juce::String& question,
                     const juce::String& initial, int maximumLength, const juce::String& allowedCharacters,
                     std::function<void (const juce::String&)> answered);
};
} // namespace v58314_ui
