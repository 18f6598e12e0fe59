#include "library/mod_placement.h"

#include <optional>

#include "library/game_folder.h"
#include "library/mod_operations.h"
#include "library/platform/file_system.h"

namespace tolvane {
namespace {

// A free name in the staging folder. It begins with a dot, so that it is
// never taken for a staged mod.
std::optional<std::wstring> SetAsidePath(const std::wstring& stagingFolder) {
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::wstring name = attempt == 1 ? L".replaced" : L".replaced-" + std::to_wstring(attempt);
    std::optional<std::wstring> path = ChildPath(stagingFolder, name);
    if (!path) return std::nullopt;
    if (!PathExists(*path)) return path;
  }
  return std::nullopt;
}

}  // namespace

void ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installed,
                          const std::wstring& stagingFolder, const FolderMove& move) {
  const std::optional<std::wstring> setAside = SetAsidePath(stagingFolder);
  if (!setAside || !move(installed, *setAside)) return;
  if (move(staged, installed)) {
    DeleteFolderTree(*setAside);
  } else {
    move(*setAside, installed);
  }
}

}  // namespace tolvane
