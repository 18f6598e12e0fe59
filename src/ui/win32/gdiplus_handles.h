#pragma once

// GDI+ (flat API) objects of the logo pipeline, owned by the handle
// template; and GDI+'s start on first need, ended with the program.

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include "library/platform/unique_handle.h"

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
