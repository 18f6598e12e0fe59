// The logo pipeline: the program's PNG decoded, and DIBs resampled.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "dib_surface.h"
#include "ui/drawing/logo_imaging.h"

namespace tolvane::testing {
namespace {

std::uint32_t Alpha(std::uint32_t pixel) { return pixel >> 24; }

TEST(LogoImagingTest, ResamplingKeepsThePictureUprightAndItsTransparencyAndBorder) {
  // Source picture: top half opaque white, bottom half transparent; the
  // left quarter of the top half opaque red.
  Dib source = MakeDib(CreateDib32(64, 64));
  ASSERT_NE(source.pixels, nullptr);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      source.At(x, y) = y >= 32 ? 0u : (x < 16 ? 0xFFFF0000u : 0xFFFFFFFFu);
    }
  }
  Dib result = MakeDib(ScaleBitmapHighQuality(source.bitmap.get(), 32, 32));
  ASSERT_NE(result.pixels, nullptr);
  EXPECT_EQ(result.At(1, 1), 0xFFFF0000u);    // top left: red, not mirrored, not flipped
  EXPECT_EQ(result.At(30, 1), 0xFFFFFFFFu);   // top right
  EXPECT_EQ(result.At(31, 0), 0xFFFFFFFFu);   // the corner is not darkened
  EXPECT_EQ(result.At(16, 0), 0xFFFFFFFFu);   // nor the top edge
  for (int x = 0; x < 32; ++x) EXPECT_EQ(Alpha(result.At(x, 31)), 0u);  // transparent stays transparent
  EXPECT_EQ(result.At(16, 30), 0u);
}

TEST(LogoImagingTest, TheProgramLogoDecodesAtItsSize) {
  const LogoImage image = LoadLogoImage(GetModuleHandleW(nullptr));
  ASSERT_TRUE(image);
  UINT width = 0;
  UINT height = 0;
  Gdiplus::DllExports::GdipGetImageWidth(image.bitmap.get(), &width);
  Gdiplus::DllExports::GdipGetImageHeight(image.bitmap.get(), &height);
  EXPECT_EQ(width, 600u);
  EXPECT_EQ(height, 385u);
  EXPECT_FALSE(ScaleBitmapHighQuality(nullptr, 10, 10));
}

}  // namespace
}  // namespace tolvane::testing
