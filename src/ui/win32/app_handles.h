#pragma once

// The window layer's owned handles beside GDI's: start-up, drops, hooks,
// menus, memory blocks and registry keys, on the one handle template.

#include <windows.h>

#include <shellapi.h>

#include "library/platform/win32_handles.h"

namespace tolvane::win32 {

using KernelObject = UniqueHandle<NullInvalidTraits<HANDLE, &CloseHandle>>;      // a mutex
using ArgumentList = UniqueHandle<NullInvalidTraits<wchar_t**, &LocalFree>>;     // CommandLineToArgvW
using LocalMemory = UniqueHandle<NullInvalidTraits<wchar_t*, &LocalFree>>;       // FormatMessageW's text
using DropHandle = UniqueHandle<NullInvalidTraits<HDROP, &DragFinish>>;          // the files of one drop
using HookHandle = UniqueHandle<NullInvalidTraits<HHOOK, &UnhookWindowsHookEx>>;  // a hook of this thread
using MenuHandle = UniqueHandle<NullInvalidTraits<HMENU, &DestroyMenu>>;
using GlobalMemory = UniqueHandle<NullInvalidTraits<HGLOBAL, &GlobalFree>>;
using RegistryKey = UniqueHandle<NullInvalidTraits<HKEY, &RegCloseKey>>;         // RegOpenKeyExW, RegCreateKeyExW

}  // namespace tolvane::win32
