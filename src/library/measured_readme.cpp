/*
 * Picks the folders where a row's readme may lie, and reads the first readme that gives a name.
 */
#include "library/measured_readme.h"

namespace tolvane {

ListedFolders UnlistedFolders(const KnownFolders& folders, const std::wstring& name) {
  // Both paths come from the name alone, one for each state.
  return {ModFolderPath(folders, {name, kModActive}), ModFolderPath(folders, {name, kModInactive})};
}

ListedFolders RowFolders(const KnownFolders& folders, const ModEntry& row) {
  if (row.state == kModActive) return UnlistedFolders(folders, row.name);
  return {std::nullopt, ModFolderPath(folders, row)};
}

ModReadmeInfo ReadMeasuredReadme(const ListedFolders& listed, const ReadmeReader& read) {
  if (listed.inMods) {
    ModReadmeInfo readme = read(*listed.inMods);
    // A readme without a name counts as none, so the copy in inactivemods is read next.
    if (!readme.name.empty()) return readme;
  }
  return listed.inInactiveMods ? read(*listed.inInactiveMods) : ModReadmeInfo{};
}

}  // namespace tolvane
