/*
 * Keeps one memory device context and a bitmap that only grows. Begin shifts the viewport so
 * callers draw in target coordinates, and End copies the area back.
 */
#include "ui/win32/offscreen_canvas.h"

#include <algorithm>
#include <utility>

namespace tolvane::win32 {

OffscreenCanvas::~OffscreenCanvas() {
  // Selecting the context's original bitmap back means the owned bitmap is no longer selected when
  // its handle deletes it.
  if (dc_ && firstBitmap_ != nullptr) SelectObject(dc_.get(), firstBitmap_);
}

// The bitmap only grows, so that rows of every height share it.
bool OffscreenCanvas::Holds(HDC target, int width, int height) {
  if (bitmap_ && width <= width_ && height <= height_) return true;
  if (!dc_) dc_.reset(CreateCompatibleDC(target));
  if (!dc_) return false;
  BitmapHandle bigger(CreateCompatibleBitmap(target, std::max(width, width_), std::max(height, height_)));
  if (!bigger) return false;
  const HGDIOBJ previous = SelectObject(dc_.get(), bigger.get());
  // Only the first swap returns the context's original bitmap. Later swaps return an older grown
  // bitmap, which the move into bitmap_ then deletes.
  if (firstBitmap_ == nullptr) firstBitmap_ = previous;
  bitmap_ = std::move(bigger);
  width_ = std::max(width, width_);
  height_ = std::max(height, height_);
  return true;
}

HDC OffscreenCanvas::Begin(HDC target, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // For an empty area, or when no bitmap can be had, the target itself is returned, and End does
  // nothing because target_ stays null.
  if (width < 1 || height < 1 || !Holds(target, width, height)) return target;
  target_ = target;
  area_ = area;
  SelectClipRgn(dc_.get(), nullptr);
  SetViewportOrgEx(dc_.get(), -area.left, -area.top, nullptr);
  return dc_.get();
}

void OffscreenCanvas::End() {
  if (target_ == nullptr) return;
  SetViewportOrgEx(dc_.get(), 0, 0, nullptr);
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_.get(), 0, 0,
         SRCCOPY);
  target_ = nullptr;
}

}  // namespace tolvane::win32
