#pragma once

#include "gui/look/WindowBoundsMemory.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace v58314_ui
{
class ArchiveComponent;

// The sound archive's window. It takes its place from the preferences when it is created
// and writes its place back when it is destroyed; the search field has the keys first.
class ArchiveWindow : public juce::DocumentWindow
{
public:
    ArchiveWindow();
    ~ArchiveWindow() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;
    // The search field takes the keys whenever the window itself would have them: when the
    // window manager first activates the window (a focus asked for before that is lost) and
    // when none of its parts had them.
    void focusGained (FocusChangeType) override;

    ArchiveComponent* getArchiveComponent() const;

    // Room at first for the lists' column, the results with every column at its width, and
    // the details (less where the screen is narrower).
    static constexpr int defaultWidth = 1420, defaultHeight = 680;
    static constexpr int minimumWidth = 860, minimumHeight = 580; // the details above the similar sounds

private:
    WindowBoundsMemory boundsMemory{ *this, "ArchiveWindow" };
    juce::Image icon;
};
} // namespace v58314_ui
