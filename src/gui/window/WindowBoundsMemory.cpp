#include "gui/window/WindowBoundsMemory.h"

#include "base/PreferencesData.h"

namespace v58314_ui
{
using v58314_preferences::PreferencesData;

WindowBoundsMemory::WindowBoundsMemory (juce::Component& w, const juce::String& keyPrefix)
    : window (w)
    , prefix (keyPrefix)
{
    window.addComponentListener (this);
}

WindowBoundsMemory::~WindowBoundsMemory() { window.removeComponentListener (this); }

WindowBoundsMemory::Stored WindowBoundsMemory::load() const
{
    auto* prefs = PreferencesData::getInstance();
    const auto size = [prefs, this] (const char* key, int current)
    { return prefs->has (prefix + key) ? prefs->getInt (prefix + key, -1) : current; };
    return { prefs->getInt (prefix + "PositionX", -1), prefs->getInt (prefix + "PositionY", -1),
             size ("Width", window.getWidth()), size ("Height", window.getHeight()) };
}

void WindowBoundsMemory::remember() { last = window.getBounds(); }

void WindowBoundsMemory::store() const
{
    auto* prefs = PreferencesData::getInstance();
    prefs->setInt (prefix + "PositionX", last.getX());
    prefs->setInt (prefix + "PositionY", last.getY());
    prefs->setInt (prefix + "Width", last.getWidth());
    prefs->setInt (prefix + "Height", last.getHeight());
}

juce::Rectangle<int> WindowBoundsMemory::getCentringArea()
{
    juce::Rectangle<int> area (0, 0, 1024, 768);
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        area = display->userArea;
    return area;
}
} // namespace v58314_ui
