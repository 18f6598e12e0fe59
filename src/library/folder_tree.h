#pragma once

#include <string>

namespace tolvane {

// Removes a folder with everything in it, the folder last. Paths shorter than
// 10 characters are refused. A link is removed itself, never what it leads
// to. What cannot be removed stays, with the folders above it.
void DeleteFolderTree(std::wstring folder);

}  // namespace tolvane
