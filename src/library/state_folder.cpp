/*
 * Puts Tolvane's state files at GameFolder\ModSets\.tolvane\NAME, building each path within the
 * bounds BoundedJoin keeps, and writes a file there after making any missing folder on the way.
 */
#include "library/state_folder.h"

#include "library/bounded_path.h"

namespace tolvane {
namespace {

FileChange TooLong(const std::wstring& gameFolder) {
  return {false, L"The path of the game's folder is too long:\n\n" + gameFolder};
}

FileChange MadeFolder(const std::wstring& gameFolder, const std::optional<std::wstring>& folder) {
  if (!folder) return TooLong(gameFolder);
  // A folder that already exists counts as made, so a later write is not refused.
  if (IsFolder(*folder) || CreateFolder(*folder)) return {true, {}};
  return {false, L"Tolvane cannot create the folder\n\n" + *folder};
}

}  // namespace

std::optional<std::wstring> StateFilePath(const std::wstring& gameFolder, std::wstring_view name) {
  return BoundedJoin({gameFolder, L"\\", kModSetsFolder, L"\\", kStateFolder, L"\\", name});
}

FileChange WriteStateFile(const std::wstring& gameFolder, std::wstring_view name, std::string_view bytes) {
  const std::optional<std::wstring> path = StateFilePath(gameFolder, name);
  // The whole file path is checked first, so a path that cannot fit creates no folders at all.
  if (!path) return TooLong(gameFolder);
  // Parent before child, so ModSets exists before .tolvane is made inside it; the first failure is
  // returned and the file is not written.
  for (const auto& folder : {BoundedJoin({gameFolder, L"\\", kModSetsFolder}),
                             BoundedJoin({gameFolder, L"\\", kModSetsFolder, L"\\", kStateFolder})}) {
    if (FileChange made = MadeFolder(gameFolder, folder); !made.done) return made;
  }
  return ReplaceFileWhole(*path, bytes);
}

}  // namespace tolvane
