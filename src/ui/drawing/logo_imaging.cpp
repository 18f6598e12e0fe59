/*
 * Turns the PNG resource into a resampled 32-bit DIB section through GDI+. LoadLogoImage copies
 * the resource into a movable global block, wraps it in a stream and decodes it, and the caller
 * converts the result to a DIB. ScaleBitmapHighQuality copies that DIB's pixels into a
 * premultiplied GDI+ image, draws it resized into a second one, and copies the result into a new
 * DIB. Both pixel copies are single block moves in memory order, so the picture is flipped on the
 * way in and flipped back on the way out.
 */
#include "ui/drawing/logo_imaging.h"

#include <cstring>
#include <cstdlib>

#include "res/resource.h"

namespace tolvane {

namespace {

using namespace Gdiplus::DllExports;

// The resource's bytes in a movable block, which the stream reads from.
win32::GlobalMemory CopyResource(HMODULE module) {
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDR_LOGO_PNG), L"PNG");
  if (resource == nullptr) return {};
  const DWORD size = SizeofResource(module, resource);
  if (size == 0) return {};
  const HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // CreateStreamOnHGlobal needs memory from GlobalAlloc, which the resource's own memory is not.
  win32::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return {};
  void* target = GlobalLock(block.get());
  if (target == nullptr) return {};
  std::memcpy(target, bytes, size);
  GlobalUnlock(block.get());
  return block;
}

void* DibBits(HBITMAP bitmap) {
  BITMAP info{};
  // GetObjectW fills bmBits only for a DIB section; a failed call gives null.
  return GetObjectW(bitmap, sizeof(info), &info) != 0 ? info.bmBits : nullptr;
}

GpBitmapHandle CreatePargb(int width, int height) {
  Gdiplus::GpBitmap* bitmap = nullptr;
  // A stride of 0 and no buffer let GDI+ allocate the pixels; on failure the pointer stays null,
  // and so does the handle.
  GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
  return GpBitmapHandle(bitmap);
}

// Copies whole pixel blocks in memory order between a DIB section and a
// locked GDI+ image. The DIB stores its rows bottom-up, the locked buffer
// top row first: the GDI+ image holds the picture upside down, which the
// copy back undoes.
void CopyIntoImage(HBITMAP dib, Gdiplus::GpBitmap* image, int width, int height) {
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData locked{};
  if (GdipBitmapLockBits(image, &rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &locked) != Gdiplus::Ok) {
    return;
  }
  const void* pixels = DibBits(dib);
  if (pixels != nullptr && locked.Scan0 != nullptr) {
    // This is one move of width × height × 4 bytes, treating both buffers as unpadded rows of
    // 4-byte pixels; a 200 × 128 logo is 102,400 bytes.
    std::memcpy(locked.Scan0, pixels, static_cast<size_t>(width) * height * 4);
  }
  GdipBitmapUnlockBits(image, &locked);
}

win32::BitmapHandle CopyOutOfImage(Gdiplus::GpBitmap* image, int width, int height) {
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData locked{};
  const bool isLocked =
      GdipBitmapLockBits(image, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &locked) == Gdiplus::Ok;
  // The DIB is made and returned even when the lock failed; its pixels are then left as created.
  win32::BitmapHandle result = CreateDib32(width, height);
  void* pixels = result ? DibBits(result.get()) : nullptr;
  if (isLocked && pixels != nullptr && locked.Scan0 != nullptr) {
    std::memcpy(pixels, locked.Scan0, static_cast<size_t>(width) * height * 4);
  }
  if (isLocked) GdipBitmapUnlockBits(image, &locked);
  return result;
}

// The source counts as mirrored beyond its edges, so the filter neither
// darkens nor fades the border.
void DrawResampled(Gdiplus::GpBitmap* target, Gdiplus::GpBitmap* source, int width, int height, int sourceWidth,
                   int sourceHeight) {
  Gdiplus::GpGraphics* rawGraphics = nullptr;
  GdipGetImageGraphicsContext(target, &rawGraphics);
  const GpGraphicsHandle graphics(rawGraphics);
  Gdiplus::GpImageAttributes* rawAttributes = nullptr;
  GdipCreateImageAttributes(&rawAttributes);
  const GpAttributesHandle attributes(rawAttributes);
  if (!graphics || !attributes) return;
  GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
  GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHighQuality);
  // Tile-flip wrapping supplies the mirrored samples beyond the source's edges.
  GdipSetImageAttributesWrapMode(attributes.get(), Gdiplus::WrapModeTileFlipXY, 0xFF000000, FALSE);
  // The whole source rectangle is mapped onto the whole target, so the picture is stretched to
  // width × height without keeping its aspect ratio.
  GdipDrawImageRectRect(graphics.get(), source, 0, 0, static_cast<Gdiplus::REAL>(width),
                        static_cast<Gdiplus::REAL>(height), 0, 0, static_cast<Gdiplus::REAL>(sourceWidth),
                        static_cast<Gdiplus::REAL>(sourceHeight), Gdiplus::UnitPixel, attributes.get(), nullptr,
                        nullptr);
}

}  // namespace

LogoImage LoadLogoImage(HMODULE module) {
  StartGdiplusOnce();
  LogoImage image;
  image.block = CopyResource(module);
  if (!image.block) return {};
  IStream* rawStream = nullptr;
  // FALSE leaves the block owned by LogoImage, which must therefore outlive the bitmap that reads
  // from the stream.
  if (FAILED(CreateStreamOnHGlobal(image.block.get(), FALSE, &rawStream))) return {};
  const win32::ComReference<IStream> stream(rawStream);  // the bitmap keeps its own reference
  Gdiplus::GpBitmap* bitmap = nullptr;
  const Gdiplus::GpStatus status = GdipCreateBitmapFromStream(rawStream, &bitmap);
  image.bitmap.reset(bitmap);
  if (status != Gdiplus::Ok || !image.bitmap) return {};
  return image;
}

win32::BitmapHandle CreateDib32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: rows bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The size is computed in 64 bits and made positive, whatever the sign of width or height.
  info.bmiHeader.biSizeImage = static_cast<DWORD>(std::llabs(static_cast<long long>(width) * height * 4));
  void* bits = nullptr;
  // The bits pointer is not kept; DibBits finds it again from the handle.
  return win32::BitmapHandle(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

win32::BitmapHandle ScaleBitmapHighQuality(HBITMAP source, int width, int height) {
  if (source == nullptr) return {};
  StartGdiplusOnce();
  GpBitmapHandle target = CreatePargb(width, height);
  if (!target) return {};
  BITMAP sourceInfo{};
  GetObjectW(source, sizeof(sourceInfo), &sourceInfo);
  GpBitmapHandle sourceImage = CreatePargb(sourceInfo.bmWidth, sourceInfo.bmHeight);
  if (!sourceImage) return {};
  // The image now holds the picture upside down. Resampling treats both axes alike and mirrors at
  // the edges, so CopyOutOfImage's flip back yields the upright, resized logo.
  CopyIntoImage(source, sourceImage.get(), sourceInfo.bmWidth, sourceInfo.bmHeight);
  DrawResampled(target.get(), sourceImage.get(), width, height, sourceInfo.bmWidth, sourceInfo.bmHeight);
  return CopyOutOfImage(target.get(), width, height);
}

}  // namespace tolvane
