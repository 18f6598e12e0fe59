#pragma once

// The context menu of the "Open Orlath folder" button: which folder
// Tolvane manages.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "library/game_folder_in_use.h"
#include "library/proton_game_folders.h"

namespace tolvane {

// What the player picked from the menu.
struct GameFolderMenuPick {
  enum class Kind {
    kNothing,
    kChoose,   // "Choose the game folder...": the folder picker
    kDefault,  // "Use the default game folder"
    kProton,   // one of the Proton game folders found: `folder`
  };
  Kind kind = Kind::kNothing;
  std::wstring folder;
};

// Shows the menu at `at` (screen coordinates; for the keyboard, below
// `button`) and returns the pick. "Use the default game folder" is greyed
// while the default folder is in use; the Proton folders found follow, the
// one in use checked; all but nothing is greyed when `canChange` is false.
GameFolderMenuPick ShowGameFolderMenu(HWND owner, HWND button, std::optional<POINT> at,
                                      const GameFolderInUse& inUse,
                                      const std::vector<ProtonGameFolder>& found, bool canChange);

}  // namespace tolvane
