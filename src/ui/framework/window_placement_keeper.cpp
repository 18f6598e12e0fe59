#include "ui/framework/window_placement_keeper.h"

#include <algorithm>

#include "ui/drawing/dpi_resources.h"

namespace tolvane {
namespace {

void PlaceAt(HWND window, const RECT& rect) {
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT DpiOfWindow(HWND window) { return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

// One axis: the length cut to the area's, the start moved inside it.
void FitSpan(LONG& start, LONG& end, LONG areaStart, LONG areaEnd) {
  const LONG length = std::min(end - start, areaEnd - areaStart);
  start = std::clamp(start, areaStart, areaEnd - length);
  end = start + length;
}

}  // namespace

RECT PlacedInArea(RECT rect, UINT fromDpi, UINT toDpi, const RECT& area) {
  rect.right = rect.left + MulDiv(rect.right - rect.left, static_cast<int>(toDpi), static_cast<int>(fromDpi));
  rect.bottom = rect.top + MulDiv(rect.bottom - rect.top, static_cast<int>(toDpi), static_cast<int>(fromDpi));
  FitSpan(rect.left, rect.right, area.left, area.right);
  FitSpan(rect.top, rect.bottom, area.top, area.bottom);
  return rect;
}

// Moving onto a monitor of another DPI makes the system scale the window
// for it; placed once more at that DPI, the window keeps the size asked for.
// The smallest size the window allows (WM_GETMINMAXINFO) still holds.
void WindowPlacementKeeper::Restore(HWND window, const WindowPlacementStore& store) {
  const std::optional<SavedPlacement> saved = store.Load();
  if (!saved) return;
  const HMONITOR monitor = MonitorFromRect(&saved->normal, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return;
  const RECT target = PlacedInArea(saved->normal, saved->dpi, MonitorDpi(monitor), info.rcWork);
  const UINT dpiBefore = DpiOfWindow(window);
  PlaceAt(window, target);
  if (DpiOfWindow(window) != dpiBefore) PlaceAt(window, target);
  maximizeWhenShown_ = saved->maximized;
}

void WindowPlacementKeeper::Shown(HWND window) {
  if (!maximizeWhenShown_) return;
  maximizeWhenShown_ = false;
  ShowWindow(window, SW_MAXIMIZE);
}

// A window minimised, or hidden as the dialog ends, keeps the place it had.
void WindowPlacementKeeper::Follow(HWND window) {
  if (IsIconic(window) || !IsWindowVisible(window)) return;
  maximized_ = IsZoomed(window) != FALSE;
  if (maximized_) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  normal_ = rect;
}

void WindowPlacementKeeper::Save(WindowPlacementStore& store) const {
  if (!normal_) return;
  const UINT dpi = MonitorDpi(MonitorFromRect(&*normal_, MONITOR_DEFAULTTONEAREST));
  store.Save({*normal_, dpi, maximized_});
}

}  // namespace tolvane
