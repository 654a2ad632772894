#include "gui/menu/ProgramClipboard.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/SelectionStatus.h"
#include "data/DataCenter.h"
#include "gui/menu/CVTXClipboard.h"

namespace v58314_menu
{
namespace
{
int firstSelectedProgram()
{
    auto* selection = ui::SelectedProgramStatus::getInstance();
    return selection->getCount() > 0 ? selection->get (0) : -1;
}
} // namespace

bool copyProgram()
{
    const int slot = firstSelectedProgram();
    if (slot < 0)
        return false;
    const auto serialized =
        v58314_data::ProgramDataSerializer::serialize (v58314_data::DataCenter::getInstance()->getProgram (slot));
    CVTXClipboard().setData (programDataFormat, serialized.getData());
    return true;
}

bool cutProgram()
{
    if (!copyProgram())
        return false;
    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->beginNewTransaction ("CutProgramData");
    undo->perform (new v58314_action::InitializeProgramDataAction (firstSelectedProgram()));
    return true;
}

bool pasteProgram()
{
    CVTXClipboard clipboard;
    juce::MemoryBlock bytes;
    if (!clipboard.getData (programDataFormat, bytes))
        return false;
    const int slot = firstSelectedProgram();
    if (slot < 0)
        return false;

    // Bytes that carry the marker but are no valid program leave the fresh program as
    // the deserializer left it: the init program when it stopped before any change.
    const data::SerializedData serialized (bytes);
    v58314_data::ProgramData program;
    v58314_data::ProgramDataDeserializer::deserialize (serialized, program);
    const juce::MemoryBlock record (program.getBytes(), v58314_data::ProgramData::size);
    program.setBytes (record); // the digest follows the bytes

    auto* undo = application::ApplicationUndoManager::getInstance();
    undo->beginNewTransaction ("PasteProgramData");
    undo->perform (new v58314_action::SetProgramDataAction (slot, program));
    return true;
}
} // namespace v58314_menu
