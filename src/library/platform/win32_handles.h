#pragma once

// Win32 only: the owned handles of the library's Win32 backend and of the
// window layer, and the guard that puts a device context's previous object
// back.

#include <windows.h>

#include "library/platform/unique_handle.h"

namespace tolvane::win32 {

// The two kinds of Win32 handle: those that a failed call leaves null, and
// kernel handles that it leaves INVALID_HANDLE_VALUE. `Free` is the
// function that gives the handle back.
template <class T, auto Free>
struct NullInvalidTraits {
  using Handle = T;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { Free(handle); }
};
template <auto Free>
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) noexcept { Free(handle); }
};

using FileHandle = UniqueHandle<KernelHandleTraits<&CloseHandle>>;  // CreateFileW
using FindHandle = UniqueHandle<KernelHandleTraits<&FindClose>>;    // FindFirstFileW

// Closes now, reporting whether the close (which may flush) succeeded.
inline bool CloseReporting(FileHandle& file) {
  const HANDLE handle = file.release();
  return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
}

using FontHandle = UniqueHandle<NullInvalidTraits<HFONT, &DeleteObject>>;
using BitmapHandle = UniqueHandle<NullInvalidTraits<HBITMAP, &DeleteObject>>;
using PenHandle = UniqueHandle<NullInvalidTraits<HPEN, &DeleteObject>>;
using BrushHandle = UniqueHandle<NullInvalidTraits<HBRUSH, &DeleteObject>>;
using MemoryDc = UniqueHandle<NullInvalidTraits<HDC, &DeleteDC>>;  // CreateCompatibleDC
using MenuHandle = UniqueHandle<NullInvalidTraits<HMENU, &DestroyMenu>>;
using GlobalMemory = UniqueHandle<NullInvalidTraits<HGLOBAL, &GlobalFree>>;

// A window's device context from GetDC: ReleaseDC needs the window too, so
// the handle keeps both.
struct WindowDcHandle {
  HWND window = nullptr;
  HDC dc = nullptr;
  bool operator==(const WindowDcHandle& other) const noexcept {
    return window == other.window && dc == other.dc;
  }
};
struct WindowDcTraits {
  using Handle = WindowDcHandle;
  static Handle Invalid() noexcept { return {}; }
  static void Close(Handle handle) noexcept { ReleaseDC(handle.window, handle.dc); }
};
using WindowDc = UniqueHandle<WindowDcTraits>;

// GetDC of `window`; invalid when the system gives no device context.
inline WindowDc GetWindowDc(HWND window) {
  const HDC dc = GetDC(window);
  return dc != nullptr ? WindowDc({window, dc}) : WindowDc();
}

// Selects an object into a device context and puts the previous one back
// when it goes. It owns neither the context nor either object: what
// SelectObject returns belongs to whoever selected it first.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace tolvane::win32
