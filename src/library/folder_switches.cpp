/*
 * Turns a plan of folder moves into the mover's input, and cuts it back to the moves the mover
 * reports done. InstalledMods looks up installed mods by a kept folder name, trying the exact
 * spelling before a case-folded match.
 */
#include "library/folder_switches.h"

#include <unordered_set>

#include "library/unicode.h"

namespace tolvane {

std::vector<ModEntry> MovesOf(const FolderSwitches& switches) {
  std::vector<ModEntry> mods;
  // Each entry carries the mod's present state, so a folder to enable goes in as inactive and one
  // to disable as active; enables come first.
  for (const std::wstring& name : switches.enable) mods.push_back({name, kModInactive});
  for (const std::wstring& name : switches.disable) mods.push_back({name, kModActive});
  return mods;
}

FolderSwitches MovedOf(const FolderSwitches& planned, const std::vector<std::wstring>& done) {
  // A planned name counts as moved only when spelled exactly as in `done`.
  const std::unordered_set<std::wstring> moved(done.begin(), done.end());
  FolderSwitches switched;
  for (const std::wstring& name : planned.enable) {
    if (moved.count(name) != 0) switched.enable.push_back(name);
  }
  for (const std::wstring& name : planned.disable) {
    if (moved.count(name) != 0) switched.disable.push_back(name);
  }
  return switched;
}

// Both maps built once: looking each kept name up by a scan would grow with
// the square of the mod count.
InstalledMods::InstalledMods(std::vector<ModEntry> mods) : mods_(std::move(mods)) {
  for (std::size_t i = 0; i < mods_.size(); ++i) {
    exact_.emplace(mods_[i].name, i);
    // emplace keeps the first index for a name already present, so of two names differing only in
    // case, the earlier mod wins the folded lookup.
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
