#pragma once

#include <windows.h>

namespace tolvane {

// The top-left corner that centres a window of `size` in `area`, kept
// inside it when the window is smaller.
POINT CenteredOrigin(const RECT& area, SIZE size);

// Centres `window` on the work area of the monitor it is (mostly) on.
void CenterOnWorkArea(HWND window);

}  // namespace tolvane
