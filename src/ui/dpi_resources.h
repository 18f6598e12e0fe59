#pragma once

#include <windows.h>

namespace tolvane {

// GetDpiForMonitor of the shell library, once found; looked up again while
// null. Tests may put their own in its place.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
extern GetDpiForMonitorFunction g_pfnGetDpiForMonitor;

// The horizontal effective DPI of the monitor `window` is on, divided by 96.
double MonitorScale(HWND window);

}  // namespace tolvane
