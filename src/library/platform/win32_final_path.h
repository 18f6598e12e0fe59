#pragma once

// Windows only: the path that the system resolves a file or folder to.

#include <windows.h>

#include <optional>
#include <string>

#include "library/platform/win32_handles.h"

namespace tolvane::win32 {

// The path the system resolved the handle to, in the "\\?\" form, links and
// junctions followed (under Wine 8, Linux links too).
inline std::optional<std::wstring> FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::nullopt;
    if (length < path.size()) return path.substr(0, length);
    path.resize(length);  // too small: the length asked for counts the terminator
  }
  return std::nullopt;
}

// FinalPath of the file or folder at the path, opened for no access.
inline std::optional<std::wstring> FinalPathAt(const std::wstring& path) {
  const FileHandle opened(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return opened ? FinalPath(opened.get()) : std::nullopt;
}

}  // namespace tolvane::win32
