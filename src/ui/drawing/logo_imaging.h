#pragma once

// The logo: a PNG in the program's resources, decoded and resampled by
// GDI+ into 32-bit DIB sections with premultiplied alpha.

#include <windows.h>

#include "ui/win32/handles.h"

namespace tolvane {

// A decoded image and the memory block its stream reads from; the image
// goes first.
struct LogoImage {
  win32::GlobalMemory block;
  GpBitmapHandle bitmap;
  explicit operator bool() const { return bitmap.valid(); }
};

// Resource "PNG" 3 of `module`, decoded; empty when missing or undecodable.
LogoImage LoadLogoImage(HMODULE module);

// A 32-bit DIB section, rows stored bottom-up; null on failure.
win32::BitmapHandle CreateDib32(int width, int height);

// `source` (a 32-bit DIB section, premultiplied) resampled with high-quality
// bicubic filtering to width × height; the source is not released. Null when
// there is no source or no memory.
win32::BitmapHandle ScaleBitmapHighQuality(HBITMAP source, int width, int height);

}  // namespace tolvane
