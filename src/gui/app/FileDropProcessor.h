#pragma once

#include <juce_core/juce_core.h>

namespace v58314_application
{
// Files dropped on the windows. Built on the stack around one drop.
class FileDropProcessor
{
public:
    // Main window and program page: the first library, program, preset or SysEx file of
    // the drop (in drop order) is handled (SysEx dumps go in from the first selected row,
    // else slot 1), the rest ignored; nothing while a modal dialog
    // shows. True when a file was opened, loaded or imported.
    bool dropOnLibrary (const juce::StringArray& files);

    // A user unit page: the first unit package of the drop goes into the slot under the
    // drop position, checked against the page's module.
    bool dropOnUserUnitPage (const juce::StringArray& files, int slot, int module);

    // Which of the library cases a path is: 0 none, 1 library, 2 program, 3 preset,
    // 4 SysEx (.syx or .mid). The command line uses the same cases.
    enum Kind
    {
        kindNone = 0,
        kindLibrary = 1,
        kindProgram = 2,
        kindPreset = 3,
        kindSysEx = 4
    };
    static int kindOf (const juce::String& path);

    // Each runs one case with its error alert; the caller has run the discard check
    // before a library is opened.
    static bool openLibrary (const juce::File& file);
    static bool loadProgramInto (const juce::File& file, int slot);
    static bool importPreset (const juce::File& file);
};
} // namespace v58314_application
