#pragma once

// Drawing composed off screen in one bitmap kept from one draw to the next
// and copied onto its target in one step. A buffer made afresh for every
// draw (what BeginBufferedPaint does under Wine) costs an allocation and a
// page fault for each page of it, every row of every paint.

#include <windows.h>

#include "ui/win32/handles.h"

namespace tolvane::win32 {

class OffscreenCanvas {
 public:
  OffscreenCanvas() = default;
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
  ~OffscreenCanvas();

  // A device context in which `area` of `target` is drawn with the
  // target's coordinates, until End() copies it there; the target itself
  // when no bitmap of that size can be had.
  HDC Begin(HDC target, const RECT& area);
  void End();

 private:
  bool Holds(HDC target, int width, int height);

  MemoryDc dc_;
  BitmapHandle bitmap_;
  HGDIOBJ firstBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  HDC target_ = nullptr;  // while drawing off screen
  RECT area_{};
};

// Begin on construction, End when it goes.
class CanvasDrawing {
 public:
  CanvasDrawing(OffscreenCanvas& canvas, HDC target, const RECT& area)
      : canvas_(canvas), dc_(canvas.Begin(target, area)) {}
  CanvasDrawing(const CanvasDrawing&) = delete;
  CanvasDrawing& operator=(const CanvasDrawing&) = delete;
  ~CanvasDrawing() { canvas_.End(); }

  HDC dc() const { return dc_; }

 private:
  OffscreenCanvas& canvas_;
  HDC dc_;
};

}  // namespace tolvane::win32
