/*
 * Captures the Windows virtual desktop as a top-down RGB Picture and writes it out as a minimal
 * PNG. CaptureDesktop copies the screen into a 32-bit top-down DIB section, then reorders each
 * pixel's BGRA bytes into RGB. SavePng runs the rows through Compressed, which adds a filter byte
 * of 0 before each row and deflates the whole buffer with zlib. It then frames IHDR, IDAT and IEND
 * chunks with PutChunk and opens the output path after mapping it through WindowsPath.
 */
#include "desktop_capture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "ui/win32/handles.h"

namespace tolvane::snapshot {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Writes the most significant byte first, as PNG requires; for example, 300 becomes 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC starts at the chunk type, so the four length bytes written before it are left out.
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> Compressed(const Picture& picture) {
  std::vector<std::uint8_t> raw;
  const size_t stride = static_cast<size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // filter: none
    // Each row is width*3 bytes: a width of 1920 gives a stride of 5760, so raw grows by 5761
    // bytes per row.
    raw.insert(raw.end(), picture.rgb.begin() + y * stride, picture.rgb.begin() + (y + 1) * stride);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  // Uses compression level 6; on failure an empty vector is returned, which SavePng reports as
  // false.
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  out.resize(size);
  return out;
}

}  // namespace

Picture CaptureDesktop() {
  Picture picture;
  picture.width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  picture.height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const win32::WindowDc screen = win32::GetWindowDc(nullptr);
  const win32::MemoryDc memory(CreateCompatibleDC(screen.get().dc));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const win32::BitmapHandle bitmap(CreateDIBSection(screen.get().dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // If any handle or the bits pointer is missing, an empty Picture with zero width and height is
  // returned.
  if (!screen || !memory || !bitmap || bits == nullptr) return {};
  {
    // The selection is undone at the end of this block, before the bits are read.
    const win32::SelectGuard select(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, picture.width, picture.height, screen.get().dc, GetSystemMetrics(SM_XVIRTUALSCREEN),
           GetSystemMetrics(SM_YVIRTUALSCREEN), SRCCOPY);
  }
  // Makes sure pending GDI drawing has reached the DIB bits before they are read directly.
  GdiFlush();
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  picture.rgb.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    // The DIB stores each pixel as B, G, R, X; the fourth byte is dropped.
    picture.rgb[i * 3] = bgra[i * 4 + 2];
    picture.rgb[i * 3 + 1] = bgra[i * 4 + 1];
    picture.rgb[i * 3 + 2] = bgra[i * 4];
  }
  return picture;
}

bool SavePng(const Picture& picture, const std::wstring& path) {
  const std::vector<std::uint8_t> idat = Compressed(picture);
  if (idat.empty()) return false;
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
  PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
  // Bit depth 8, colour type 2 (truecolour), then compression, filter and interlace all set to 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", {});
  FILE* file = _wfopen(WindowsPath(path).c_str(), L"wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Returns true only when both the write and the close succeed.
  return std::fclose(file) == 0 && written;
}

std::wstring WindowsPath(std::wstring path) {
  // A path not starting with '/' is returned unchanged; for example, /tmp/a.png becomes
  // Z:\tmp\a.png.
  if (path.empty() || path.front() != L'/') return path;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return L"Z:" + path;
}

}  // namespace tolvane::snapshot
