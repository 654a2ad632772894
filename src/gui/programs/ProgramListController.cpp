#include "gui/programs/ProgramListController.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/DragItem.h"
#include "base/SelectionStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"

#include <algorithm>

namespace v58314_ui
{
using v58314_data::CurrentProgramData;

namespace
{
// The one selected program, or -1 when none or several are selected.
int singleSelectedProgram()
{
    auto* selection = ui::SelectedProgramStatus::getInstance();
    return selection->getCount() == 1 ? selection->get (0) : -1;
}

juce::UndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
} // namespace

ProgramListController::ProgramListController (v58314_data::LibraryData& lib)
    : library (lib)
{
}

void ProgramListController::selectionChanged()
{
    auto* current = CurrentProgramData::getInstance();
    const int program = singleSelectedProgram();
    if (program >= 0)
        current->setLibraryProgram (program); // nothing when it already is the current one
    else
        current->clear();
}

void ProgramListController::refreshCurrentProgram()
{
    auto* current = CurrentProgramData::getInstance();
    const int program = singleSelectedProgram();
    if (program < 0)
    {
        current->clear();
        return;
    }
    // Clearing first makes the program count as newly chosen even when it did not change.
    current->clear();
    current->setLibraryProgram (program);
}

void ProgramListController::dragInsert (const std::vector<int>& order, int)
{
    const int count = v58314_data::LibraryData::programCount;
    if ((int) order.size() != count)
        return;

    auto& undo = undoManager();
    undo.beginNewTransaction ("DragInsert");
    v58314_data::LibraryData snapshot (library);
    for (int i = 0; i < count; ++i)
        if (order[(size_t) i] != i)
            undo.perform (new v58314_action::SetProgramDataAction (i, snapshot.getProgram (order[(size_t) i])));

    // The favorites follow their programs to the new slots.
    const auto& favorites = snapshot.getFavorites();
    for (int bank = 0; bank < v58314_data::FavoriteData::bankCount; ++bank)
        for (int slot = 0; slot < v58314_data::FavoriteData::entryCount; ++slot)
        {
            const int p = favorites.get (bank, slot);
            auto it = std::find (order.begin(), order.end(), p);
            const int q = it != order.end() ? (int) (it - order.begin()) : 0;
            if (q != p)
                undo.perform (new v58314_action::SetFavoriteParameterAction (bank, slot, q));
        }
}

void ProgramListController::dragCopy (const std::map<int, int>& map, int)
{
    auto& undo = undoManager();
    undo.beginNewTransaction ("DragCopy");
    // Overlapping copies read the programs as they were before the drop.
    v58314_data::LibraryData snapshot (library);
    for (auto [target, source] : map)
        undo.perform (new v58314_action::SetProgramDataAction (target, snapshot.getProgram (source)));
}

void ProgramListController::dragCopyPreset (const std::map<int, int>& map, int)
{
    auto& undo = undoManager();
    undo.beginNewTransaction ("DragCopyPreset");
    auto& presets = v58314_data::DataCenter::getInstance()->getPresetLibrary();
    for (auto [target, packed] : map)
    {
        auto& preset = presets.getPreset (ui::PresetDataDragItem::presetOf (packed));
        undo.perform (new v58314_action::SetProgramDataAction (
            target, preset.getProgram (ui::PresetDataDragItem::programOf (packed))));
    }
}
} // namespace v58314_ui
