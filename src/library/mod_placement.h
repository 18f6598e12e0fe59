#pragma once

// Where a staged mod folder goes, and how it takes the place of an installed
// copy without ever losing it. Internal to the install pipeline; the
// replacement apart so that tests can make any one of its moves fail.

#include <functional>
#include <optional>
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

enum class Replacement {
  kReplaced,     // the staged folder took the copy's place
  kNotSetAside,  // the copy could not be set aside: it stays as it was, nothing placed
  kNotMovedIn,   // the staged folder could not move in: the copy is put back, or waits set aside
};

// Sets the installed copy `name` (in `installedRoot`, one of `roots`) aside
// into inactivemods under a free name that a player recognises, "NAME
// (previous)", moves `staged` into its place and only then removes the
// set-aside copy.
//
// The set-aside copy lies where the game does not load it, where no staging
// reset reaches it, and where the mod list shows it as an inactive mod: when
// the move in fails it is put back, and when that fails too (or the program
// ends between the steps) it stays there, whole. When it cannot be set aside
// the installed copy stays untouched and nothing is placed. Remains of a
// set-aside copy that cannot be removed stay there as well.
Replacement ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installedRoot,
                                 const std::wstring& name, const ModRoots& roots, const FolderMove& move);

// Puts the staged mod folder `source` in place as the mod `name`: over an
// installed copy in Mods, else over one in inactivemods, else where
// `choice` says (its question shown over `window`). nullopt when it was
// placed; otherwise why not, in words for the failure message: a name that
// cannot name a mod folder or whose paths would not fit, a file standing at
// the name or at the root's (it stays: it is no mod), a copy that could not
// be set aside, or a move that failed.
std::optional<std::wstring> PlaceMod(const KnownFolders& folders, DialogWindow& window,
                                     const std::wstring& source, const std::wstring& name,
                                     const ActivationChoice& choice);

}  // namespace tolvane
