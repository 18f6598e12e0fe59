#pragma once

// How a staged mod folder takes the place of an installed copy without ever
// losing it. Internal to the install pipeline; apart so that tests can make
// any one of its moves fail.

#include <functional>
#include <string>

namespace tolvane {

using FolderMove = std::function<bool(const std::wstring& from, const std::wstring& to)>;

// Sets `installed` aside into `stagingFolder`, moves `staged` into its place
// and only then removes the set-aside copy. When the move in fails the copy
// is put back; when it cannot be set aside it stays untouched and `staged`
// is not placed. Remains of a set-aside copy that cannot be removed stay in
// the staging folder, which the next install empties.
void ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installed,
                          const std::wstring& stagingFolder, const FolderMove& move);

}  // namespace tolvane
