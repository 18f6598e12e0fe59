#pragma once

#include <string>

#include "library/window_seams.h"

namespace tolvane {

// "Install new mod": the user picks a .zip archive; its first top-level
// folder is installed as a mod, or, when it has none, each .zip at its top
// level is installed as one mod of a pack. `curSel` is the dialog's current
// row; `activateChoice` its remembered answer to the activation question
// within a pack (-1: not asked yet, 1: yes, 0: no).
void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice);

// Installs the mod held by one archive of a pack, through TempMods_b.
// Returns 1 when the archive held a mod folder (whether or not its placement
// succeeded), 0 when it held none.
int InstallNestedArchive(const DialogContext& dialog, std::wstring archivePath, int& activateChoice);

// The name of the first subfolder, in listing order, whose name does not
// begin with "."; empty when there is none or the folder cannot be listed.
std::wstring FindFirstSubfolder(std::wstring folderPath);

}  // namespace tolvane
