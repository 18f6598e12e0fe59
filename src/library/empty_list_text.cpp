#include "library/empty_list_text.h"

#include <optional>

#include "library/game_folder.h"
#include "library/narrowing_texts.h"
#include "library/platform/file_system.h"

namespace tolvane {

// Only looks: GameFolder is made by an install, never by painting a list.
std::wstring EmptyListText(const KnownFolders& folders) {
  const std::optional<std::wstring> documents = folders.Documents();
  if (!documents || documents->empty()) return L"Tolvane cannot find your Documents folder.";
  const std::optional<std::wstring> game = GameFolder(folders);
  if (game && IsFolder(*game)) {
    return L"No mods installed yet. Install one with \"Install new mod\", or drop .zip files here.";
  }
  return L"Orlath's folder was not found: " + *documents + std::wstring(kGameFolderTail) +
         L". It is made when you install a mod.";
}

std::wstring EmptyListText(const KnownFolders& folders, const ModFilter& filter, const ShownCount& count) {
  if (count.total > 0 && count.narrowed) return NoMatchText(filter);
  return EmptyListText(folders);
}

}  // namespace tolvane
