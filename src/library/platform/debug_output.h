#pragma once

#include <string>

namespace tolvane {

// One line for a developer watching the program: Windows' debug output
// (OutputDebugStringW), standard error on POSIX. Never seen by a player.
void WriteDebugOutput(const std::wstring& line);

}  // namespace tolvane
