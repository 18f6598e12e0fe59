/*
 * Builds paths below Documents\My Games\Orlath and creates the two folders of that tail where
 * missing. Any failure comes back as a message for the player.
 */
#include "library/game_folder.h"

#include "library/bounded_path.h"
#include "library/platform/file_system.h"

namespace tolvane {

std::optional<std::wstring> GamePath(const KnownFolders& folders,
                                     std::initializer_list<std::wstring_view> tail) {
  const std::optional<std::wstring> documents = folders.Documents();
  if (!documents || documents->empty()) return std::nullopt;
  PathBuffer buffer;
  buffer.Append(*documents).Append(kGameFolderTail);
  for (std::wstring_view part : tail) buffer.Append(part);
  return buffer.Path();
}

GameFolderMade EnsureGameFolder(const KnownFolders& folders) {
  const std::optional<std::wstring> documents = folders.Documents();
  if (!documents || documents->empty()) return {std::nullopt, L"Tolvane cannot find your Documents folder."};
  // Cuts the tail at its last backslash, so "\My Games\Orlath" gives "\My Games" and the parent is
  // made before the game folder.
  const std::wstring_view myGames = kGameFolderTail.substr(0, kGameFolderTail.rfind(L'\\'));
  for (const std::wstring_view tail : {myGames, kGameFolderTail}) {
    const std::optional<std::wstring> folder = BoundedJoin({*documents, tail});
    if (!folder) return {std::nullopt, L"The path of your Documents folder is too long:\n\n" + *documents};
    // An existing folder is left as it is; a failed creation stops before the game folder is
    // tried.
    if (!IsFolder(*folder) && !CreateFolder(*folder)) {
      return {std::nullopt, L"Tolvane cannot create the folder\n\n" + *folder};
    }
  }
  // The path returned comes from GameFolder, which looks Documents up once more.
  return {GameFolder(folders), {}};
}

}  // namespace tolvane
