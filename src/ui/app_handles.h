#pragma once

// The owned handles of the program's start-up, drops and key hook, on the
// one handle template.

#include <windows.h>

#include <shellapi.h>

#include "library/platform/unique_handle.h"

namespace tolvane::win32 {

// A kernel object (a mutex): CloseHandle.
struct KernelObjectTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { CloseHandle(handle); }
};
using KernelObject = UniqueHandle<KernelObjectTraits>;

// Memory the system allocated for the caller (CommandLineToArgvW): LocalFree.
struct LocalMemoryTraits {
  using Handle = wchar_t**;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { LocalFree(handle); }
};
using ArgumentList = UniqueHandle<LocalMemoryTraits>;

// The files of one drop: DragFinish.
struct DropTraits {
  using Handle = HDROP;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { DragFinish(handle); }
};
using DropHandle = UniqueHandle<DropTraits>;

// A hook of this thread: UnhookWindowsHookEx.
struct HookTraits {
  using Handle = HHOOK;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { UnhookWindowsHookEx(handle); }
};
using HookHandle = UniqueHandle<HookTraits>;

}  // namespace tolvane::win32
