#include "gui/app/FileDropProcessor.h"

#include "base/Broadcasters.h"
#include "base/ModalDialogState.h"
#include "base/SelectionStatus.h"
#include "commands/FileAccessProcessor.h"
#include "file/FileReaderWriter.h"
#include "gui/app/FileDialogProcessor.h"
#include "gui/app/FileDiscardChecker.h"

namespace v58314_application
{
namespace
{
bool reportRead (int code)
{
    if (code == file::readNoError)
        return true;
    FileDialogProcessor::showReadError (code);
    return false;
}
} // namespace

int FileDropProcessor::kindOf (const juce::String& path)
{
    const auto lower = path.toLowerCase();
    if (lower.endsWith (".brsnlib"))
        return kindLibrary;
    if (lower.endsWith (".brsnprog"))
        return kindProgram;
    if (lower.endsWith (".brsnpreset"))
        return kindPreset;
    if (lower.endsWith (".syx") || lower.endsWith (".mid"))
        return kindSysEx;
    return kindNone;
}

bool FileDropProcessor::openLibrary (const juce::File& file)
{
    const bool opened = reportRead (FileAccessProcessor().openLibrary (file));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    return opened;
}

bool FileDropProcessor::loadProgramInto (const juce::File& file, int slot)
{
    const bool loaded = reportRead (FileAccessProcessor().loadProgram (file, slot));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    return loaded;
}

bool FileDropProcessor::importPreset (const juce::File& file)
{
    return reportRead (FileAccessProcessor().importPresetFile (file));
}

bool FileDropProcessor::dropOnLibrary (const juce::StringArray& files)
{
    if (ui::ModalDialogState::getInstance()->isActive())
        return false;

    for (auto& path : files)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        switch (kindOf (path))
        {
            case kindLibrary:
                if (application::FileDiscardChecker().check() != 0)
                    return false;
                return openLibrary (file);
            case kindProgram:
            {
                auto* selection = ui::SelectedProgramStatus::getInstance();
                if (selection->getCount() != 1)
                    return false;
                return loadProgramInto (file, selection->get (0));
            }
            case kindPreset:
                return importPreset (file);
            case kindSysEx:
            {
                auto* selection = ui::SelectedProgramStatus::getInstance();
                return FileDialogProcessor::importSysExFrom (file, selection->getCount() > 0 ? selection->get (0) : 0);
            }
            default:
                break;
        }
    }
    return false;
}

bool FileDropProcessor::dropOnUserUnitPage (const juce::StringArray& files, int slot, int module)
{
    if (ui::ModalDialogState::getInstance()->isActive())
        return false;

    for (auto& path : files)
    {
        const auto lower = path.toLowerCase();
        if (lower.endsWith (".slvnunit") || lower.endsWith (".brsnunit"))
        {
            const bool loaded = reportRead (FileAccessProcessor().loadUserUnit (
                juce::File::getCurrentWorkingDirectory().getChildFile (path), slot, module));
            data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
            return loaded;
        }
    }
    return false;
}
} // namespace v58314_application
