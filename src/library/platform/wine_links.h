#pragma once

// Win32 only: Linux symbolic links as a Windows program meets them under
// Wine. Wine 8 shows a link to a folder as a folder with
// FILE_ATTRIBUTE_REPARSE_POINT and reparse tag 0, a link to a file as that
// file, and one that leads nowhere not at all. Every call that would remove,
// move or rename such a link (DeleteFileW, RemoveDirectoryW, MoveFileExW, a
// delete disposition, with FILE_FLAG_OPEN_REPARSE_POINT or without) acts on
// what it leads to instead (measured): the library makes none of them on it.

#include <string>

namespace tolvane::wine {

// True under Wine when the path's last part is a Linux symbolic link, and
// when that cannot be told; false on Windows, where a link is a reparse
// point that those calls remove or move itself.
bool IsLinuxLink(const std::wstring& path);

}  // namespace tolvane::wine
