#pragma once

// Which mod folders must move between Mods and inactivemods, as the undo of
// a step and the tests of the broken-mod search compute it. These plans only
// say what moves; the mover that applies a set makes the moves, one folder
// at a time, and reports the ones that fail.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/mod_catalog.h"

namespace tolvane {

struct FolderSwitches {
  std::vector<std::wstring> enable;   // folder names to move from inactivemods to Mods
  std::vector<std::wstring> disable;  // folder names to move from Mods to inactivemods
  std::size_t Count() const { return enable.size() + disable.size(); }
  bool Empty() const { return Count() == 0; }
};

// The switches as the mover takes them (bulk_switch.h): each mod with the
// state it has now, those to enable first.
std::vector<ModEntry> MovesOf(const FolderSwitches& switches);

// Of `planned`, the folders that `done` (the mover's outcome) moved.
FolderSwitches MovedOf(const FolderSwitches& planned, const std::vector<std::wstring>& done);

// The mods installed now, found by a folder name kept in a file: the exact
// spelling first, else the first mod of `mods` whose name differs only in
// case (the file system ignores case).
class InstalledMods {
 public:
  explicit InstalledMods(std::vector<ModEntry> mods);
  // nullptr when no installed mod bears the name.
  const ModEntry* Find(std::wstring_view folder) const;

 private:
  std::vector<ModEntry> mods_;
  std::unordered_map<std::wstring, std::size_t> exact_;
  std::unordered_map<std::wstring, std::size_t> folded_;
};

}  // namespace tolvane
