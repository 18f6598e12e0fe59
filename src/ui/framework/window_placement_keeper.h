#pragma once

// Keeps a top-level window's size and place from one run to the next: puts
// it back where a store says it was, follows it while it lives, and hands
// the store where it was when it goes.

#include <windows.h>

#include <optional>

#include "ui/framework/window_placement_store.h"

namespace tolvane {

class WindowPlacementKeeper {
 public:
  // Places `window`, before it shows, as `store` last saw it: on the
  // monitor that holds most of the saved rectangle (the nearest one when
  // that monitor is gone), its size scaled from the saved DPI to that
  // monitor's, inside the monitor's work area. Nothing happens when the
  // store holds no placement.
  void Restore(HWND window, const WindowPlacementStore& store);

  // Once the window has first shown: maximised if it was. A modal dialog is
  // shown normal when its loop first runs idle, which would undo a
  // maximise made before.
  void Shown(HWND window);

  // On every WM_WINDOWPOSCHANGED: the rectangle the window has while it is
  // neither minimised nor maximised, and whether it is maximised (a window
  // minimised from maximised still counts as maximised).
  void Follow(HWND window);

  // Hands the placement followed to `store`; nothing before the first Follow.
  void Save(WindowPlacementStore& store) const;

 private:
  std::optional<RECT> normal_;
  bool maximized_ = false;
  bool maximizeWhenShown_ = false;
};

// `rect`'s size scaled from `fromDpi` to `toDpi` about its top-left corner,
// then moved (and cut down, if larger) to lie inside `area`.
RECT PlacedInArea(RECT rect, UINT fromDpi, UINT toDpi, const RECT& area);

}  // namespace tolvane
