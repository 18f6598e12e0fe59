#pragma once

#include "library/window_seams.h"

namespace tolvane {

// The game's own mod-support switch, key EnableMods in section Gameplay of
// Prefs.ini in GameFolder. While it is off the mod list is disabled. The
// check box holds the state while the dialog runs; nothing else keeps it.

// Sets the check box and the list from the file: on only when the key reads
// as the integer 1. The file is never created here.
void ReadModSupport(const DialogContext& dialog);

// Writes the check box's state (after the user's click) to the file, making
// GameFolder where it is missing, then shows what the file holds; a write
// that fails says why.
void SetModSupport(const DialogContext& dialog);

}  // namespace tolvane
