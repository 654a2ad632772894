#pragma once

#include "gui/window/WindowBoundsMemory.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
class PresetListComponent;

// The second top-level window: the preset tree. It takes its place from the
// preferences when it is created and writes its place back when it is destroyed.
class PresetWindow : public juce::DocumentWindow
{
public:
    PresetWindow();
    ~PresetWindow() override;

    // Tells the manager, which deletes the window later.
    void closeButtonPressed() override;

    PresetListComponent* getPresetList() const;

    static constexpr int minimumSize = 100;

private:
    void restoreBounds();

    WindowBoundsMemory boundsMemory{ *this, "PresetWindow" };
    juce::Image icon;
};
} // namespace v58314_ui
