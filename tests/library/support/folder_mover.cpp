/*
 * Test versions of the window's side of a switch plan: they move mod folders between Mods and
 * inactivemods, and gather the catalog's mods.
 */
#include "support/folder_mover.h"

#include <vector>

#include "library/platform/file_system.h"

namespace tolvane::testing {
namespace {

// Moves each named folder on its own and records only the moves that succeeded, so a failed one is
// left out of the result without stopping the rest.
void MoveAll(const std::wstring& from, const std::wstring& to, const std::vector<std::wstring>& folders,
             std::vector<std::wstring>& moved) {
  for (const std::wstring& folder : folders) {
    if (MoveWithoutReplacing(from + L"\\" + folder, to + L"\\" + folder)) moved.push_back(folder);
  }
}

}  // namespace

// Enables are moved before disables, and each list's results go to its own half of the returned
// switches.
FolderSwitches MoveFolders(const std::wstring& gameFolder, const FolderSwitches& switches) {
  const std::wstring active = gameFolder + L"\\Mods", inactive = gameFolder + L"\\inactivemods";
  FolderSwitches done;
  MoveAll(inactive, active, switches.enable, done.enable);
  MoveAll(active, inactive, switches.disable, done.disable);
  return done;
}

// Each row's mod is copied, in catalog order.
InstalledMods InstalledIn(const ModCatalog& catalog) {
  std::vector<ModEntry> mods;
  for (const CatalogRow& row : catalog.AllRows()) mods.push_back(row.mod);
  return InstalledMods(std::move(mods));
}

}  // namespace tolvane::testing
