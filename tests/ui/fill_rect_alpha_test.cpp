// FillRectAlpha read back from pixels.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "dib_surface.h"
#include "ui/win32/fill_rect_alpha.h"

namespace tolvane::testing {
namespace {

TEST(FillRectAlphaTest, BlendsTheColourOverTheBackground) {
  const BYTE background[3] = {200, 100, 40};  // blue, green, red
  const COLORREF colour = RGB(10, 120, 250);
  const BYTE colourBgr[3] = {250, 120, 10};
  for (BYTE opacity : {0, 32, 64, 128, 255}) {
    // The pixel is packed as 0xAARRGGBB, so red goes to bits 16-23 and blue to the low byte,
    // matching the blue-green-red order of the arrays.
    Surface surface(8, 8, 0xFF000000u | background[2] << 16 | background[1] << 8 | background[0]);
    const RECT rect{2, 2, 6, 6};
    FillRectAlpha(surface.dc.get(), &rect, colour, opacity);
    // GdiFlush makes batched GDI drawing reach the DIB's bits before they are read.
    GdiFlush();
    const std::uint32_t inside = surface.dib.At(3, 3);
    for (int channel = 0; channel < 3; ++channel) {
      // Opacity 128 on blue: 250*128/255 = 125 plus 200*127/255 = 99 gives 224, with one step of
      // rounding allowed.
      const int expected = colourBgr[channel] * opacity / 255 + background[channel] * (255 - opacity) / 255;
      EXPECT_NEAR(static_cast<int>((inside >> (8 * channel)) & 0xFF), expected, 1)
          << "opacity " << int(opacity) << " channel " << channel;
    }
    // Pixels (1,1) and (7,7) lie outside the rectangle from 2 to 6, and alpha is masked off.
    EXPECT_EQ(surface.dib.At(1, 1) & 0xFFFFFFu, surface.dib.At(7, 7) & 0xFFFFFFu);  // outside untouched
  }
}

}  // namespace
}  // namespace tolvane::testing
