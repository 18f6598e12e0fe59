#pragma once

// 32-bit DIB sections whose pixels the tests read, and memory surfaces to
// draw on.

#include <windows.h>

#include <cstdint>
#include <utility>

#include "ui/drawing/logo_imaging.h"
#include "ui/win32/handles.h"

namespace tolvane::testing {

// A 32-bit bottom-up DIB and its pixels, in memory order (last row = top).
struct Dib {
  win32::BitmapHandle bitmap;
  std::uint32_t* pixels;
  int width, height;
  std::uint32_t& At(int x, int yFromTop) { return pixels[(height - 1 - yFromTop) * width + x]; }
};
inline Dib MakeDib(win32::BitmapHandle bitmap) {
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof(info), &info);
  auto* pixels = static_cast<std::uint32_t*>(info.bmBits);
  return {std::move(bitmap), pixels, info.bmWidth, info.bmHeight};
}

// A memory surface filled with one colour.
// The bitmap goes back out of the DC before either is deleted.
struct Surface {
  win32::MemoryDc dc{CreateCompatibleDC(nullptr)};
  Dib dib;
  win32::SelectGuard select;
  explicit Surface(int width, int height, std::uint32_t fill)
      : dib(MakeDib(CreateDib32(width, height))), select(dc.get(), dib.bitmap.get()) {
    for (int i = 0; i < width * height; ++i) dib.pixels[i] = fill;
  }
};

}  // namespace tolvane::testing
