#pragma once

#include <string>

#include "library/platform/known_folders.h"

namespace tolvane {

// The grey text of a mod list without rows: how to fill it while GameFolder
// exists, else that the game's folder is missing and where it is looked for.
std::wstring EmptyListText(const KnownFolders& folders);

}  // namespace tolvane
