#include "library/empty_list_text.h"

#include <optional>

#include "library/game_folder.h"
#include "library/narrowing_texts.h"
#include "library/platform/file_system.h"

namespace tolvane {

// Only looks: the default folder is made by an install, never by painting a
// list; a folder elsewhere is never made.
std::wstring EmptyListText(const GameFolderInUse& game) {
  const std::optional<std::wstring> folder = game.Folder();
  if (!folder) return L"Tolvane cannot find your Documents folder.";
  if (IsFolder(*folder)) {
    return L"No mods installed yet. Install one with \"Install new mod\", or drop .zip files here.";
  }
  if (!game.IsDefault()) return L"Orlath's folder was not found: " + *folder + L".";
  return L"Orlath's folder was not found: " + *folder + L". It is made when you install a mod.";
}

std::wstring EmptyListText(const GameFolderInUse& game, const ModFilter& filter, const ShownCount& count) {
  if (count.total > 0 && count.narrowed) return NoMatchText(filter);
  return EmptyListText(game);
}

}  // namespace tolvane
