#pragma once

// The shell's item for a path, as the shell's file operations and pickers
// take it.

#include <windows.h>

#include <shobjidl.h>

#include <string>

#include "library/platform/win32_handles.h"

namespace tolvane::win32 {

// Spelled out: mingw's static libraries do not always carry it.
inline constexpr IID kShellItemInterface = {
    0x43826d1e, 0xe718, 0x42ee, {0xbc, 0x55, 0xa1, 0xe2, 0x61, 0xc3, 0x7b, 0xfe}};

// Empty when the shell has no item for the path.
inline ComReference<IShellItem> ShellItemAt(const std::wstring& path) {
  void* item = nullptr;
  if (FAILED(SHCreateItemFromParsingName(path.c_str(), nullptr, kShellItemInterface, &item))) return {};
  return ComReference<IShellItem>(static_cast<IShellItem*>(item));
}

}  // namespace tolvane::win32
