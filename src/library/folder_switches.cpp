#include "library/folder_switches.h"

#include "library/unicode.h"

namespace tolvane {

// Both maps built once: looking each kept name up by a scan would grow with
// the square of the mod count.
InstalledMods::InstalledMods(std::vector<ModEntry> mods) : mods_(std::move(mods)) {
  for (std::size_t i = 0; i < mods_.size(); ++i) {
    exact_.emplace(mods_[i].name, i);
    folded_.emplace(FoldCase(mods_[i].name), i);
  }
}

const ModEntry* InstalledMods::Find(std::wstring_view folder) const {
  if (const auto exact = exact_.find(std::wstring(folder)); exact != exact_.end())
    return &mods_[exact->second];
  const auto folded = folded_.find(FoldCase(folder));
  return folded == folded_.end() ? nullptr : &mods_[folded->second];
}

}  // namespace tolvane
