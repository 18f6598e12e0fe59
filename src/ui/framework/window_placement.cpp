#include "ui/framework/window_placement.h"

#include <algorithm>

namespace tolvane {

POINT CenteredOrigin(const RECT& area, SIZE size) {
  const LONG x = area.left + (area.right - area.left - size.cx) / 2;
  const LONG y = area.top + (area.bottom - area.top - size.cy) / 2;
  return {std::max(x, area.left), std::max(y, area.top)};
}

void CenterOnWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const POINT origin = CenteredOrigin(monitor.rcWork, {rect.right - rect.left, rect.bottom - rect.top});
  SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tolvane
