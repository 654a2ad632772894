#pragma once

#include "gui/programs/ProgramListControllerInterface.h"

namespace v58314_data
{
class LibraryData;
}

namespace v58314_ui
{
// Turns selections and drops on the program list into current-program changes and
// named undo transactions on the library.
class ProgramListController : public ui::ProgramListControllerInterface
{
public:
    explicit ProgramListController (v58314_data::LibraryData& library);

    void selectionChanged() override;
    void refreshCurrentProgram() override;
    void dragInsert (const std::vector<int>& order, int insertRow) override;
    void dragCopy (const std::map<int, int>& map, int targetRow) override;
    void dragCopyPreset (const std::map<int, int>& map, int targetRow) override;

private:
    v58314_data::LibraryData& library;
};
} // namespace v58314_ui
