#include "library/mod_placement.h"

#include <optional>

#include "library/bounded_path.h"
#include "library/folder_tree.h"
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

}  // namespace tolvane
