#include "library/measured_readme.h"

#include "library/mod_catalog.h"

namespace tolvane {

ListedFolders UnlistedFolders(const KnownFolders& folders, const std::wstring& name) {
  return {ModFolderPath(folders, {name, kModActive}), ModFolderPath(folders, {name, kModInactive})};
}

ModReadmeInfo ReadMeasuredReadme(const ListedFolders& listed, const ReadmeReader& read) {
  if (listed.inMods) {
    ModReadmeInfo readme = read(*listed.inMods);
    if (!readme.name.empty()) return readme;
  }
  return listed.inInactiveMods ? read(*listed.inInactiveMods) : ModReadmeInfo{};
}

}  // namespace tolvane
