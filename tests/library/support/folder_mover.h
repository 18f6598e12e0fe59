#pragma once

#include <string>

#include "library/folder_switches.h"
#include "library/mod_catalog.h"

namespace tolvane::testing {

// What the window hands a plan of switches to, in the tests of the plans:
// each folder moved alone between Mods and inactivemods below `gameFolder`,
// never replacing. The switches made.
FolderSwitches MoveFolders(const std::wstring& gameFolder, const FolderSwitches& switches);

// The catalog's mods, as the window gathers them for a plan.
InstalledMods InstalledIn(const ModCatalog& catalog);

}  // namespace tolvane::testing
