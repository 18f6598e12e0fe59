#pragma once

#include <string>
#include <string_view>

#include "library/window_seams.h"

namespace tolvane {

// The game's mod web page, opened by "Get mods".
inline constexpr std::wstring_view kModPortalAddress = L"https://www.orlath.com/mods/manager";

// The row operations take a row index of the catalog; an index that names no
// row changes nothing.

// Moves the row's mod folder between Mods and inactivemods and flips the
// row's state in place.
void ToggleModState(const DialogContext& dialog, int row);

// Asks, then removes the row's mod folder and rebuilds the catalog, keeping
// `curSel` (the dialog's current row) by index.
void DeleteMod(const DialogContext& dialog, int row, int& curSel);

// Removes a folder with everything in it, the folder last. Paths shorter than
// 10 characters are refused. A link is removed itself, never what it leads
// to. What cannot be removed stays, with the folders above it.
void DeleteFolderTree(std::wstring folder);

void OpenModReadme(const DialogContext& dialog, int row);
void OpenGameFolder(const DialogContext& dialog);
void OpenModPortal(const DialogContext& dialog);

}  // namespace tolvane
