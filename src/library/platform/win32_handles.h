#pragma once

// Win32 only: the owned handles of the library's Win32 backend and of the
// window layer, and the guard that puts a device context's previous object
// back.

#include <windows.h>

#include "library/platform/unique_handle.h"

namespace tolvane::win32 {

// A file from CreateFileW: CloseHandle.
struct FileTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) noexcept { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<FileTraits>;

// Closes now, reporting whether the close (which may flush) succeeded.
inline bool CloseReporting(FileHandle& file) {
  const HANDLE handle = file.release();
  return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
}

// A search from FindFirstFileW: FindClose.
struct FindTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) noexcept { FindClose(handle); }
};
using FindHandle = UniqueHandle<FindTraits>;

// Fonts, bitmaps and other GDI objects: DeleteObject.
template <class T>
struct GdiObjectTraits {
  using Handle = T;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { DeleteObject(handle); }
};
using FontHandle = UniqueHandle<GdiObjectTraits<HFONT>>;
using BitmapHandle = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using PenHandle = UniqueHandle<GdiObjectTraits<HPEN>>;
using BrushHandle = UniqueHandle<GdiObjectTraits<HBRUSH>>;

// A memory device context from CreateCompatibleDC: DeleteDC.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { DeleteDC(handle); }
};
using MemoryDc = UniqueHandle<MemoryDcTraits>;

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

struct MenuTraits {
  using Handle = HMENU;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { DestroyMenu(handle); }
};
using MenuHandle = UniqueHandle<MenuTraits>;

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { GlobalFree(handle); }
};
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;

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
