#pragma once

// Shell interface IDs used by more than one file, defined here: mingw's
// static libraries do not always carry them.

#include <windows.h>

namespace tolvane::win32 {

inline constexpr IID kShellItemInterface = {
    0x43826d1e, 0xe718, 0x42ee, {0xbc, 0x55, 0xa1, 0xe2, 0x61, 0xc3, 0x7b, 0xfe}};

}  // namespace tolvane::win32
