/*
 * Reads a monitor's effective DPI through an optional function and turns it into a scale.
 */
#include "ui/win32/monitor_dpi.h"

#include "ui/win32/optional_functions.h"

namespace tolvane {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

}  // namespace

UINT MonitorDpi(HMONITOR monitor) {
  UINT dpiX = 96;
  UINT dpiY = 96;
  // When the function is missing, both values stay at 96, so MonitorScale gives 1.0.
  if (const auto getDpiForMonitor = Optional().getDpiForMonitor) getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY);
  return dpiX;
}

double MonitorScale(HWND window) { return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) / 96.0; }

}  // namespace tolvane
