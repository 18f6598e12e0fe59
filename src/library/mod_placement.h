#pragma once

// How a staged mod folder takes the place of an installed copy without ever
// losing it. Internal to the install pipeline; apart so that tests can make
// any one of its moves fail.

#include <functional>
#include <string>

namespace tolvane {

using FolderMove = std::function<bool(const std::wstring& from, const std::wstring& to)>;

// The two folders that hold installed mods.
struct ModRoots {
  std::wstring active;    // Mods
  std::wstring inactive;  // inactivemods
};

// Sets the installed copy `name` (in `installedRoot`, one of `roots`) aside
// into inactivemods under a free name that a player recognises, "NAME
// (previous)", moves `staged` into its place and only then removes the
// set-aside copy. True when the staged folder took the copy's place.
//
// The set-aside copy lies where the game does not load it, where no staging
// reset reaches it, and where the mod list shows it as an inactive mod: when
// the move in fails it is put back, and when that fails too (or the program
// ends between the steps) it stays there, whole. When it cannot be set aside
// the installed copy stays untouched and nothing is placed. Remains of a
// set-aside copy that cannot be removed stay there as well.
bool ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installedRoot, const std::wstring& name,
                          const ModRoots& roots, const FolderMove& move);

}  // namespace tolvane
