#pragma once

#include <string>
#include <string_view>

#include "library/folder_tree.h"
#include "library/window_seams.h"

namespace tolvane {

// The game's mod web page, opened by "Get mods".
inline constexpr std::wstring_view kModPortalAddress = L"https://www.orlath.com/mods/manager";

// The row operations take a row index of the catalog; an index that names no
// row changes nothing.

// Moves the row's mod folder between Mods and inactivemods and flips the
// row's state in place. When the folder cannot be moved, nothing changes and
// one message ("Mod not switched") names what stands in the way at the
// other root, or else the mod's folder.
void ToggleModState(const DialogContext& dialog, int row);

// Asks, then sends the row's mod folder to the Recycle Bin, or removes it
// where the bin will not take it, and rebuilds the catalog (RefreshModList
// keeps `curSel`, the dialog's current row). When some of its files could not
// be removed, one message ("Delete mod") says so, with the folder's path.
void DeleteMod(const DialogContext& dialog, int row, int& curSel);

// The shell openings. A request the shell refuses is shown in one message
// ("Cannot open") with the target and the system's reason.
void OpenModReadme(const DialogContext& dialog, int row);
void OpenModFolder(const DialogContext& dialog, int row);
void OpenGameFolder(const DialogContext& dialog);
void OpenModPortal(const DialogContext& dialog);

}  // namespace tolvane
