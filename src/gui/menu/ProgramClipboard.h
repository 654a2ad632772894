#pragma once

namespace v58314_menu
{
// The clipboard format of one serialized program.
constexpr const char* programDataFormat = "v58314_ProgramData";

// Cut, Copy and Paste of the first selected program through the system clipboard.
// Each returns true when it did its work.
bool copyProgram();
bool cutProgram();
bool pasteProgram();
} // namespace v58314_menu
