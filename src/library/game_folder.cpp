#include "library/game_folder.h"

#include "library/bounded_path.h"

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

}  // namespace tolvane
