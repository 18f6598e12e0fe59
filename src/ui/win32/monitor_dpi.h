#pragma once

// The DPI of a monitor, as the system scales for it.

#include <windows.h>

namespace tolvane {

// The horizontal effective DPI of `monitor`; 96 where the system cannot tell.
UINT MonitorDpi(HMONITOR monitor);
// The DPI of the monitor `window` is on, divided by 96.
double MonitorScale(HWND window);

}  // namespace tolvane
