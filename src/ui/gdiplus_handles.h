#pragma once

// GDI+ (flat API) objects of the logo pipeline, owned by the handle
// template; and GDI+'s start on first need.

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include "library/platform/unique_handle.h"

namespace tolvane {

// The GDI+ token; 0 until GDI+ has been started. GDI+ is never shut down.
extern ULONG_PTR g_gdiplusToken;
void StartGdiplusOnce();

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
