#pragma once

#include <windows.h>

namespace tolvane {

// Lays `colour` over `rect` of `dc` at an opacity of opacity/255, through a
// premultiplied one-pixel bitmap stretched by AlphaBlend.
void FillRectAlpha(HDC dc, const RECT* rect, COLORREF colour, BYTE opacity);

}  // namespace tolvane
