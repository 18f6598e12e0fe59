#pragma once

#include <string>

namespace tolvane {

// Removes a folder with everything in it, the folder last. A link is removed
// itself, never what it leads to; one that the system cannot remove without
// reaching what it leads to (a Linux link under Wine) stays. What cannot be
// removed stays, with the folders above it. True when the folder is gone, or
// was never there; false when something stays at the path: what could not
// be removed, or a file (left alone). A path shorter than 10 characters is
// refused: nothing is touched, and the result is false.
bool DeleteFolderTree(std::wstring folder);

}  // namespace tolvane
