#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
// The place of a top-level window in the preferences, under the keys prefix + "PositionX",
// "PositionY", "Width" and "Height". It follows the window's moves and resizes and
// writes the last place it saw when told to (when the window is destroyed).
class WindowBoundsMemory : private juce::ComponentListener
{
public:
    WindowBoundsMemory (juce::Component& window, const juce::String& keyPrefix);
    ~WindowBoundsMemory() override;

    struct Stored
    {
        int x, y, width, height;
        // A missing or negative coordinate means: centre the window.
        bool hasPosition() const { return x >= 0 && y >= 0; }
    };
    // The stored place; a missing position reads as -1, a missing size as the window's current one.
    Stored load() const;
    // Takes the window's current place as the one to write.
    void remember();
    // Writes the last remembered place.
    void store() const;

    // The area a window is centred in: the main display's user area.
    static juce::Rectangle<int> getCentringArea();

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { remember(); }

    juce::Component& window;
    const juce::String prefix;
    juce::Rectangle<int> last;
};
} // namespace v58314_ui
