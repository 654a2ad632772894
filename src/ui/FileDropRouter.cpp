/*
 * Sorts dropped files by extension and hands the first recognised one to the matching callback.
 * While a modal dialog is active, drops are refused.
 */
#include "FileDropRouter.h"

#include "application/FileDiscardChecker.h"
#include "application/ModalDialogState.h"

namespace v58314_ui
{
FileDropRouter::Kind FileDropRouter::kindOf (const juce::String& path)
{
    // Lower-cased first, so "A.BRSNLIB" is recognised too.
    const auto lower = path.toLowerCase();
    if (lower.endsWith (".brsnlib"))
        return Kind::library;
    if (lower.endsWith (".brsnprog"))
        return Kind::program;
    if (lower.endsWith (".brsnpreset"))
        return Kind::preset;
    return Kind::none;
}

bool FileDropRouter::isInterestedInFiles (const juce::StringArray& files)
{
    if (ui::ModalDialogState::getInstance()->isActive())
        return false;
    for (auto& file : files)
        if (kindOf (file) != Kind::none)
            return true;
    return false;
}

FileDropRouter::Kind FileDropRouter::filesDropped (const juce::StringArray& files)
{
    // Asked again at the drop, since a dialog may have opened after the files were first offered.
    if (ui::ModalDialogState::getInstance()->isActive())
        return Kind::none;

    for (auto& path : files)
    {
        const auto kind = kindOf (path);
        if (kind == Kind::none)
            continue;
        const juce::File file (path);
        switch (kind)
        {
            case Kind::library:
                // Opening a library first needs the discard check; a non-zero result ends the drop
                // with nothing opened.
                if (application::FileDiscardChecker().check() != 0)
                    return Kind::none;
                if (openLibrary)
                    openLibrary (file);
                break;
            case Kind::program:
                if (loadProgram)
                    loadProgram (file);
                break;
            case Kind::preset:
                if (importPreset)
                    importPreset (file);
                break;
            case Kind::none:
                break;
        }
        // Later files are ignored: "a.txt", "b.brsnprog", "c.brsnlib" loads only the program. The
        // kind is returned even if its callback is not set.
        return kind;
    }
    return Kind::none;
}
} // namespace v58314_ui
