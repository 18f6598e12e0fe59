#pragma once

// Where a staged mod folder goes, and how it takes the place of an installed
// copy without ever losing it. Internal to the install pipeline; the
// replacement apart so that tests can make any one of its moves fail.

#include <functional>
#include <string>

#include "library/activation_choice.h"
#include "library/window_seams.h"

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

// Puts the staged mod folder `source` in place: over an installed copy in
// Mods, else over one in inactivemods, else where `choice` says (its question
// shown over `window`). False when it was not placed: a name whose paths
// would not fit, a file standing at the name (it stays: it is no mod), or a
// move that failed.
bool PlaceMod(const KnownFolders& folders, DialogWindow& window, const std::wstring& source,
              const std::wstring& name, const ActivationChoice& choice);

}  // namespace tolvane
