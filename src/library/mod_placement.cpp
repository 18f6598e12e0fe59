#include "library/mod_placement.h"

#include <optional>

#include "library/bounded_path.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/platform/file_system.h"

namespace tolvane {
namespace {

constexpr int kSetAsideAttempts = 100;

// A name free in both roots, so that the catalog, which hides an inactive
// mod whose name stands in Mods, lists the set-aside copy.
std::optional<std::wstring> SetAsidePath(const ModRoots& roots, const std::wstring& name) {
  for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
    const std::wstring suffix = attempt == 1 ? L" (previous)" : L" (previous " + std::to_wstring(attempt) + L")";
    const std::optional<std::wstring> aside = ChildPath(roots.inactive, name + suffix);
    const std::optional<std::wstring> inActive = ChildPath(roots.active, name + suffix);
    if (!aside || !inActive) return std::nullopt;
    if (!PathExists(*aside) && !PathExists(*inActive)) return aside;
  }
  return std::nullopt;
}

std::optional<ModRoots> InstallRoots(const KnownFolders& folders) {
  const std::optional<std::wstring> active = ModRootPath(folders, kModActive);
  const std::optional<std::wstring> inactive = ModRootPath(folders, kModInactive);
  if (!active || !inactive) return std::nullopt;
  return ModRoots{*active, *inactive};
}

// The root that holds an installed copy of the mod: Mods before inactivemods.
std::optional<std::wstring> InstalledRoot(const ModRoots& roots, const std::wstring& name) {
  for (const std::wstring* root : {&roots.active, &roots.inactive}) {
    const std::optional<std::wstring> copy = ChildPath(*root, name);
    if (copy && PathExists(*copy)) return *root;
  }
  return std::nullopt;
}

// A new mod goes into Mods or inactivemods, whichever the user chose; the
// root is created when missing. The double separator is how the install root
// has always been spelled; it names the same folder.
std::optional<std::wstring> NewModTarget(const KnownFolders& folders, DialogWindow& window,
                                         const std::wstring& name, const ActivationChoice& choice) {
  const std::wstring_view rootName = choice.Activate(window) ? kActiveFolder : kInactiveFolder;
  const std::optional<std::wstring> root = GamePath(folders, {L"\\", L"\\", rootName});
  if (!root) return std::nullopt;
  CreateFolder(*root);
  return ChildPath(*root, name);
}

}  // namespace

bool ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installedRoot, const std::wstring& name,
                          const ModRoots& roots, const FolderMove& move) {
  const std::optional<std::wstring> installed = ChildPath(installedRoot, name);
  const std::optional<std::wstring> aside = SetAsidePath(roots, name);
  if (!installed || !aside) return false;
  CreateFolder(roots.inactive);
  if (!move(*installed, *aside)) return false;
  if (move(staged, *installed)) {
    DeleteFolderTree(*aside);
    return true;
  }
  move(*aside, *installed);
  return false;
}

bool PlaceMod(const KnownFolders& folders, DialogWindow& window, const std::wstring& source,
              const std::wstring& name, const ActivationChoice& choice) {
  const std::optional<ModRoots> roots = InstallRoots(folders);
  if (!roots || !ChildPath(roots->active, name)) return false;
  if (const std::optional<std::wstring> installedRoot = InstalledRoot(*roots, name)) {
    return IsFolder(*ChildPath(*installedRoot, name)) &&
           ReplaceInstalledCopy(source, *installedRoot, name, *roots, MoveWithoutReplacing);
  }
  const std::optional<std::wstring> target = NewModTarget(folders, window, name, choice);
  return target && MoveWithoutReplacing(source, *target);
}

}  // namespace tolvane
