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

// Asks whether to delete the mod, named as the list shows it, with its
// folder, saying whether the system has a Recycle Bin for it (No is the
// default); on Yes sends the folder to the bin, or removes it for good where
// there is none. A bin that then refuses it leaves it whole unless a second
// question's Yes agrees to lose it. After the first Yes the catalog is
// rebuilt (RefreshModList keeps `curSel`, the dialog's current row). When some of its files could not
// be removed, one message ("Delete mod") says so, with the folder's path.
void DeleteMod(const DialogContext& dialog, int row, int& curSel);

// The shell openings. A request the shell refuses is shown in one message
// ("Cannot open") with the target and the system's reason.
void OpenModReadme(const DialogContext& dialog, int row);
void OpenModFolder(const DialogContext& dialog, int row);
void OpenGameFolder(const DialogContext& dialog);
void OpenModPortal(const DialogContext& dialog);

}  // namespace tolvane
