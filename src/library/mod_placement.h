#pragma once

// Where a staged mod folder goes, and how it takes the place of an installed
// copy without ever losing it. Internal to the install pipeline; the
// replacement apart so that tests can make any one of its moves fail.

#include <functional>
#include <optional>
#include <string>

#include "library/activation_choice.h"
#include "library/install_causes.h"
#include "library/window_seams.h"

namespace tolvane {

using FolderMove = std::function<bool(const std::wstring& from, const std::wstring& to)>;

// The two folders that hold installed mods.
struct ModRoots {
  std::wstring active;    // Mods
  std::wstring inactive;  // inactivemods
  // GameFolder, where an update notes its moves before it makes them
  // (update_record.h); empty: nowhere.
  std::wstring recordFolder = {};
};

enum class Replacement {
  kReplaced,          // the staged folder took the copy's place; the copy is in the Recycle Bin
  kReplacedCopyKept,  // the same, but the bin refused the copy: it stays set aside
  kNotRecorded,       // the update could not be noted: the copy stays as it was, nothing placed
  kNotSetAside,       // the copy could not be set aside: it stays as it was, nothing placed
  kNotMovedIn,        // the staged folder could not move in: the copy is put back, or waits set aside
};

struct ReplaceResult {
  Replacement outcome = Replacement::kReplaced;
  std::wstring setAside;  // the folder the copy was set aside as, once it was
};

// Sets the installed copy `name` (in `installedRoot`, one of `roots`) aside
// into inactivemods under a free name that a player recognises, "NAME
// (previous)", moves `staged` into its place and only then sends the
// set-aside copy to the Recycle Bin, so that files a player added to it can
// still be got back.
//
// The set-aside copy lies where the game does not load it, where no staging
// reset reaches it, and where the mod list shows it as an inactive mod: when
// the move in fails it is put back, and when that fails too (or the program
// ends between the steps) it stays there, whole. When it cannot be set aside
// the installed copy stays untouched and nothing is placed. A copy that the
// bin refuses is never deleted for good: it stays there as well.
//
// Before its first move the replacement notes in `roots.recordFolder` what
// it is about to do, and removes the note once it is done, so that a start
// after a kill in between finishes or undoes it (update_recovery.h). When
// the note cannot be written nothing is moved.
ReplaceResult ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installedRoot,
                                 const std::wstring& name, const ModRoots& roots, const FolderMove& move);

// What became of a staged mod, in words for the install's message.
struct Placement {
  // Why it was not placed: a name that cannot name a mod folder or whose
  // paths would not fit, a file standing at the name or at the root's (it
  // stays: it is no mod), a copy that could not be set aside, or a move that
  // failed. nullopt when it was placed.
  std::optional<ArchiveFailure> failure;
  // What a player should still learn of a mod that was placed: where the
  // copy it replaced stays. Empty when there is nothing to tell.
  std::wstring note;
};

// Puts the staged mod folder `source` in place as the mod `name`: over an
// installed copy in Mods, else over one in inactivemods, else where
// `choice` says (its question shown over `window`).
Placement PlaceMod(const GameFolderInUse& game, MessageBoxOwner& window,
                                     const std::wstring& source, const std::wstring& name,
                                     const ActivationChoice& choice);

}  // namespace tolvane
