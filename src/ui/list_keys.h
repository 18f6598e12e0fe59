#pragma once

// Keys on the mod list beyond the list box's own: Space switches the
// current row's mod, Delete asks to delete it.

#include <windows.h>

namespace tolvane {

class CTolvaneDlg;

// Called for WM_KEYDOWN once the current row follows the list's selection.
// Acts on the press only, never on its auto-repeat.
void OnListKeyDown(CTolvaneDlg& dialog, WPARAM key, LPARAM keyData);

}  // namespace tolvane
