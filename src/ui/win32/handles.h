#pragma once

// The window layer's owned handles, on the one handle template: GDI objects
// and device contexts with the guard that puts a context's previous object
// back; start-up, drops, hooks, menus, memory blocks and registry keys; the
// GDI+ (flat API) objects of the logo pipeline, and GDI+'s start on first
// need, ended with the program.

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include "library/platform/unique_handle.h"
#include "library/platform/win32_handles.h"

namespace tolvane::win32 {

using FontHandle = UniqueHandle<NullInvalidTraits<HFONT, &DeleteObject>>;
using BitmapHandle = UniqueHandle<NullInvalidTraits<HBITMAP, &DeleteObject>>;
using PenHandle = UniqueHandle<NullInvalidTraits<HPEN, &DeleteObject>>;
using BrushHandle = UniqueHandle<NullInvalidTraits<HBRUSH, &DeleteObject>>;
using RegionHandle = UniqueHandle<NullInvalidTraits<HRGN, &DeleteObject>>;
using MemoryDc = UniqueHandle<NullInvalidTraits<HDC, &DeleteDC>>;  // CreateCompatibleDC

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

using KernelObject = UniqueHandle<NullInvalidTraits<HANDLE, &CloseHandle>>;      // a mutex
using ArgumentList = UniqueHandle<NullInvalidTraits<wchar_t**, &LocalFree>>;     // CommandLineToArgvW
using DropHandle = UniqueHandle<NullInvalidTraits<HDROP, &DragFinish>>;          // the files of one drop
using HookHandle = UniqueHandle<NullInvalidTraits<HHOOK, &UnhookWindowsHookEx>>;  // a hook of this thread
using MenuHandle = UniqueHandle<NullInvalidTraits<HMENU, &DestroyMenu>>;
using GlobalMemory = UniqueHandle<NullInvalidTraits<HGLOBAL, &GlobalFree>>;
using RegistryKey = UniqueHandle<NullInvalidTraits<HKEY, &RegCloseKey>>;         // RegOpenKeyExW, RegCreateKeyExW

}  // namespace tolvane::win32

namespace tolvane {

// GDI+ once started, shut down when the program ends (its objects are all
// gone by then: none is kept). A start that failed is tried again.
class GdiplusSession {
 public:
  GdiplusSession() = default;
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession() {
    if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
  }
  void Start() {
    if (token_ != 0) return;
    const Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, the background thread on
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
  }

 private:
  ULONG_PTR token_ = 0;
};

inline void StartGdiplusOnce() {
  static GdiplusSession session;
  session.Start();
}

template <class T, Gdiplus::GpStatus (*Dispose)(T*)>
struct GdiplusTraits {
  using Handle = T*;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { Dispose(handle); }
};

inline Gdiplus::GpStatus DisposeBitmap(Gdiplus::GpBitmap* bitmap) {
  return Gdiplus::DllExports::GdipDisposeImage(bitmap);
}
using GpBitmapHandle = UniqueHandle<GdiplusTraits<Gdiplus::GpBitmap, DisposeBitmap>>;
using GpGraphicsHandle = UniqueHandle<GdiplusTraits<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics>>;
using GpAttributesHandle =
    UniqueHandle<GdiplusTraits<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>>;

}  // namespace tolvane
