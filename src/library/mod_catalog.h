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

// Rebuilds the list from Mods and inactivemods and restores the current row
// by index. `curSel` is the dialog's current row (-1: none).
void RefreshModList(const DialogContext& dialog, int& curSel);

}  // namespace tolvane
