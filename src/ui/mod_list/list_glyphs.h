#pragma once

// The mod list's symbols: the check box and the readme link. They come from
// the symbol font where it has them; where it has not (Windows 7 and 8.1,
// Wine), the same symbols are drawn with GDI in the same boxes.

#include <windows.h>

namespace tolvane {

enum class ListGlyph : wchar_t {
  kCheckedBox = 0xE73A,
  kEmptyBox = 0xE739,
  kReadmeLink = 0xF167,
};

// Whether `font` really holds a glyph for `glyph` (not a substitute's blank).
bool FontHasGlyph(HDC dc, HFONT font, ListGlyph glyph);

// Draws `glyph` into `box` with DrawTextW's single-line `format`
// (DT_CENTER, optionally DT_VCENTER) in the text colour of `dc`. `scale` is
// the DPI scale that sizes the drawn stand-in.
void DrawListGlyph(HDC dc, HFONT font, ListGlyph glyph, RECT box, UINT format, double scale);

}  // namespace tolvane
