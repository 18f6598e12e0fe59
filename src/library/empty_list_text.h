#pragma once

#include <string>

#include "library/mod_filter.h"
#include "library/mod_narrowing.h"
#include "library/game_folder_in_use.h"

namespace tolvane {

// The grey text of a mod list without rows: how to fill it while GameFolder
// exists, else that the game's folder is missing and where it is looked for.
std::wstring EmptyListText(const GameFolderInUse& game);

// The same for a list under a filter: while the catalog has rows, the
// filter hid them all (NoMatchText); else as above.
std::wstring EmptyListText(const GameFolderInUse& game, const ModFilter& filter, const ShownCount& count);

}  // namespace tolvane
