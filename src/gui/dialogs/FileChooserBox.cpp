#include "gui/dialogs/FileChooserBox.h"

#include "gui/look/DefaultLookAndFeel.h"

namespace v58314_ui
{
std::function<void (juce::FileChooserDialogBox&, juce::TextEditor&)> FileChooserBox::onShowing;

namespace
{
// Gives the name field the focus once the dialog is on screen (the window manager maps it
// after the modal loop has begun), then tells the test hook.
class NameFieldFocus : private juce::Timer
{
public:
    NameFieldFocus (juce::FileChooserDialogBox& b, juce::TextEditor& f)
        : box (b)
        , field (f)
    {
        startTimer (pollMs);
    }

private:
    void timerCallback() override
    {
        if (field.isShowing() && !field.hasKeyboardFocus (false))
            field.grabKeyboardFocus();
        if (field.hasKeyboardFocus (false) || ++attempts >= maxAttempts)
        {
            stopTimer();
            if (FileChooserBox::onShowing)
                FileChooserBox::onShowing (box, field);
        }
    }

    static constexpr int pollMs = 20, maxAttempts = 100;
    juce::FileChooserDialogBox& box;
    juce::TextEditor& field;
    int attempts = 0;
};
} // namespace

juce::TextEditor* FileChooserBox::findNameField (juce::FileBrowserComponent& browser)
{
    // The browser's only text field of its own; the path box is a combo box.
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;
    return nullptr;
}

juce::File FileChooserBox::choose (const juce::String& title, const juce::String& pattern, bool saveMode)
{
    if (!juce::FileChooser::isPlatformDialogAvailable())
        return chooseInOwnDialog (title, pattern, saveMode);
    // No initial location: the platform decides where the chooser opens.
    juce::FileChooser chooser (title, juce::File(), pattern);
    if (saveMode)
        return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File FileChooserBox::chooseFolder (const juce::String& title)
{
    if (!juce::FileChooser::isPlatformDialogAvailable())
        return chooseInOwnDialog (title, "*", false, true);
    juce::FileChooser chooser (title, juce::File(), "*");
    return chooser.browseForDirectory() ? chooser.getResult() : juce::File();
}

juce::File FileChooserBox::chooseInOwnDialog (const juce::String& title, const juce::String& pattern, bool saveMode,
                                              bool folder)
{
    const int flags =
        (folder ? juce::FileBrowserComponent::canSelectDirectories : juce::FileBrowserComponent::canSelectFiles) |
        (saveMode ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                  : juce::FileBrowserComponent::openMode);
    juce::WildcardFileFilter filter (pattern, {}, {});
    juce::FileBrowserComponent browser (flags, juce::File(), &filter, nullptr);
    // In the colours of our other dialogs.
    DefaultLookAndFeel lookAndFeel;
    browser.setLookAndFeel (&lookAndFeel);
    juce::FileChooserDialogBox box (title, {}, browser, saveMode, juce::Colour (0xFF333333), nullptr);
    box.setLookAndFeel (&lookAndFeel);
    box.centreWithDefaultSize (nullptr);

    std::unique_ptr<NameFieldFocus> focus;
    if (auto* field = findNameField (browser))
    {
        // The field keeps Escape for itself otherwise: it cancels here as in every dialog.
        field->onEscapeKey = [&box] { box.exitModalState (0); };
        focus = std::make_unique<NameFieldFocus> (box, *field);
    }
    const bool chosen = box.show();
    box.setLookAndFeel (nullptr);
    browser.setLookAndFeel (nullptr);
    return chosen ? browser.getSelectedFile (0) : juce::File();
}
} // namespace v58314_ui
