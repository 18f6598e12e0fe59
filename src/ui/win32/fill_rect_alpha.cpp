/*
 * Blends a colour over a rectangle by stretching one premultiplied 32-bit pixel across it with
 * AlphaBlend. OnePixel builds the pixel, and Premultiplied scales each channel by the opacity
 * first.
 */
#include "ui/win32/fill_rect_alpha.h"

#include "ui/win32/handles.h"

namespace tolvane {
namespace {

win32::BitmapHandle OnePixel(BYTE blue, BYTE green, BYTE red, BYTE alpha) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 1;
  info.bmiHeader.biHeight = 1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = 4;
  void* bits = nullptr;
  win32::BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap && bits != nullptr) {
    auto* pixel = static_cast<BYTE*>(bits);
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
    pixel[3] = alpha;
  }
  return bitmap;
}

// Integer division truncates: channel 200 at opacity 128 gives 25600 / 255 = 100.
BYTE Premultiplied(BYTE channel, BYTE opacity) { return static_cast<BYTE>(channel * opacity / 255); }

}  // namespace

void FillRectAlpha(HDC dc, const RECT* rect, COLORREF colour, BYTE opacity) {
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  if (width < 1 || height < 1) return;
  const win32::BitmapHandle pixel =
      OnePixel(Premultiplied(GetBValue(colour), opacity), Premultiplied(GetGValue(colour), opacity),
               Premultiplied(GetRValue(colour), opacity), opacity);
  const win32::MemoryDc memory(CreateCompatibleDC(dc));
  // A bitmap or device context that could not be made means nothing is drawn.
  if (!pixel || !memory) return;
  const win32::SelectGuard select(memory.get(), pixel.get());
  SetStretchBltMode(dc, COLORONCOLOR);
  // A constant alpha of 255 together with AC_SRC_ALPHA leaves the pixel's own alpha, already
  // multiplied into its colour, as the only opacity.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, rect->left, rect->top, width, height, memory.get(), 0, 0, 1, 1, blend);
}

}  // namespace tolvane
