#pragma once

#include <windows.h>

namespace tolvane {

// Whether a WM_KEYDOWN is the key's auto-repeat: it was already down.
inline bool IsAutoRepeat(LPARAM keyData) { return (keyData & (LPARAM{1} << 30)) != 0; }

}  // namespace tolvane
