#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/window_seams.h"

namespace tolvane {

// A row's item data: 1 while the mod's folder lies in Mods, 0 while it lies
// in inactivemods. Readers take exactly 1 as active.
using ModState = std::intptr_t;
inline constexpr ModState kModInactive = 0;
inline constexpr ModState kModActive = 1;

// One row of the catalog. The list control is the catalog's only store.
struct ModEntry {
  std::wstring name;
  ModState state = kModInactive;
};

// The row's entry, or nullopt when the index names no row.
std::optional<ModEntry> ReadModEntry(const ModListControl& modList, int row);

// The folder that holds the mods of rows in `state`: Mods for state 1
// (kModActive), inactivemods for any other value. nullopt when GameFolder
// cannot be resolved or the path does not fit.
std::optional<std::wstring> ModRootPath(const KnownFolders& folders, ModState state);

// The folder of the mod `entry` names: Mods for state 1 (kModActive),
// inactivemods for any other value. nullopt when the name is empty (it would
// name the root itself), GameFolder cannot be resolved, or the path does not
// fit.
std::optional<std::wstring> ModFolderPath(const KnownFolders& folders, const ModEntry& entry);

// Rebuilds the list from Mods and inactivemods. `curSel`, the dialog's
// current row (-1: none), stays on the mod it named while that mod is
// listed, found by name (the exact text first, then in any case); else it
// keeps its index, or becomes row 0 when no row has that index. An empty
// list leaves it at -1. The list's selection is set to it in every case.
void RefreshModList(const DialogContext& dialog, int& curSel);

// The same rebuild, making the mod named `select` the current row when it is
// listed; when it is not, the current row is kept as above.
void RefreshModList(const DialogContext& dialog, int& curSel, const std::wstring& select);

}  // namespace tolvane
