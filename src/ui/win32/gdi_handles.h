#pragma once

// GDI objects and device contexts, owned by the one handle template, and the
// guard that puts a device context's previous object back.

#include <windows.h>

#include "library/platform/win32_handles.h"

namespace tolvane::win32 {

using FontHandle = UniqueHandle<NullInvalidTraits<HFONT, &DeleteObject>>;
using BitmapHandle = UniqueHandle<NullInvalidTraits<HBITMAP, &DeleteObject>>;
using PenHandle = UniqueHandle<NullInvalidTraits<HPEN, &DeleteObject>>;
using BrushHandle = UniqueHandle<NullInvalidTraits<HBRUSH, &DeleteObject>>;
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

}  // namespace tolvane::win32
