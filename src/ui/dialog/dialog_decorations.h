#pragma once

// The dialog's owner-drawn decorations: the logo and the separator lines.

#include <windows.h>

namespace tolvane {

// `logo` blended 1:1 with its own alpha, centred in the control by halving
// toward zero; nothing without a logo.
void DrawLogo(const DRAWITEMSTRUCT& item, HBITMAP logo);

// A black line S(1) thick along the control's top edge, at opacity 64.
void DrawSeparator(const DRAWITEMSTRUCT& item, double scale);

}  // namespace tolvane
