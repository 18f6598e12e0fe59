#pragma once

// Pictures of the screen as a Windows program sees it, saved as PNG.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::snapshot {

// Top-down RGB pixels.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// The whole desktop: under a Wine virtual desktop, caption and frame
// included.
Picture CaptureDesktop();

// An 8-bit RGB PNG, not interlaced; false when it could not be written.
bool SavePng(const Picture& picture, const std::wstring& path);

// A path given the Unix way ("/..."), as Wine's drive Z: names it.
std::wstring WindowsPath(std::wstring path);

}  // namespace tolvane::snapshot
