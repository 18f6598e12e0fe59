/*
 * Draws the mod list's check box and readme symbols. DrawListGlyph asks FontHasGlyph whether the
 * font really maps the character, and if so draws it as text. Otherwise it reads the font's line
 * height and draws the same shape with GDI in the text colour, sized from the 96-DPI constants and
 * `scale`. PlaceIn puts the shape where DrawTextW would put the character.
 */
#include "ui/mod_list/list_glyphs.h"

#include "ui/win32/handles.h"
#include "ui/win32/scaled_length.h"

namespace tolvane {
namespace {

// The stand-ins' sizes at 96 DPI: about what the symbol font draws at its
// 18-pixel height.
constexpr int kBoxSide = 14;
constexpr int kDocumentWidth = 11;
constexpr int kDocumentHeight = 14;

void FillBar(HDC dc, HBRUSH brush, int left, int top, int right, int bottom) {
  const RECT bar{left, top, right, bottom};
  FillRect(dc, &bar, brush);
}

// An outline `thickness` wide just inside `frame`.
void DrawOutline(HDC dc, HBRUSH brush, const RECT& frame, int thickness) {
  // The top and bottom bars span the full width; the side bars overlap their ends, which fills the
  // corners.
  FillBar(dc, brush, frame.left, frame.top, frame.right, frame.top + thickness);
  FillBar(dc, brush, frame.left, frame.bottom - thickness, frame.right, frame.bottom);
  FillBar(dc, brush, frame.left, frame.top, frame.left + thickness, frame.bottom);
  FillBar(dc, brush, frame.right - thickness, frame.top, frame.right, frame.bottom);
}

void DrawCheckMark(HDC dc, COLORREF colour, const RECT& frame, double scale) {
  const LOGBRUSH stroke{BS_SOLID, colour, 0};
  const win32::PenHandle pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                          static_cast<DWORD>(Scaled(2, scale)), &stroke, 0, nullptr));
  if (!pen) return;
  const win32::SelectGuard select(dc, pen.get());
  const int side = frame.right - frame.left;
  // The points lie on a 14-unit grid scaled to the box's side. A 14-pixel box gives (3,7), (6,10)
  // and (11,4) from its top-left corner.
  const POINT mark[] = {{frame.left + side * 3 / 14, frame.top + side * 7 / 14},
                        {frame.left + side * 6 / 14, frame.top + side * 10 / 14},
                        {frame.left + side * 11 / 14, frame.top + side * 4 / 14}};
  Polyline(dc, mark, 3);
}

// A page with three lines of text, the link's mark.
void DrawDocument(HDC dc, HBRUSH brush, const RECT& page, double scale) {
  const int thickness = Scaled(1, scale);
  DrawOutline(dc, brush, page, thickness);
  const int margin = Scaled(3, scale);
  const int height = page.bottom - page.top;
  for (const int tenths : {3, 5, 7}) {
    // For a 14-pixel page, the lines start 4, 7 and 9 pixels down.
    const int y = page.top + height * tenths / 10;
    FillBar(dc, brush, page.left + margin, y, page.right - margin, y + thickness);
  }
}

// A rectangle of the given size centred horizontally in `box`; vertically
// centred in the box (DT_VCENTER) or in its first line of `lineHeight`.
RECT PlaceIn(const RECT& box, int width, int height, UINT format, int lineHeight) {
  const int left = box.left + (box.right - box.left - width) / 2;
  // Without DT_VCENTER, DrawTextW puts a single line at the top, so the shape is centred within
  // the first line's height. Example: a 40 by 20 box and a 14-pixel side give left 13, and top 3
  // with DT_VCENTER or 2 within an 18-pixel line.
  const int span = (format & DT_VCENTER) != 0 ? box.bottom - box.top : lineHeight;
  const int top = box.top + (span - height) / 2;
  return {left, top, left + width, top + height};
}

void DrawStandIn(HDC dc, ListGlyph glyph, const RECT& box, UINT format, double scale, int lineHeight) {
  const COLORREF colour = GetTextColor(dc);
  const win32::BrushHandle brush(CreateSolidBrush(colour));
  // If no brush can be made, nothing is drawn.
  if (!brush) return;
  if (glyph == ListGlyph::kReadmeLink) {
    const RECT page = PlaceIn(box, Scaled(kDocumentWidth, scale), Scaled(kDocumentHeight, scale), format, lineHeight);
    DrawDocument(dc, brush.get(), page, scale);
    return;
  }
  const int side = Scaled(kBoxSide, scale);
  const RECT frame = PlaceIn(box, side, side, format, lineHeight);
  DrawOutline(dc, brush.get(), frame, Scaled(1, scale));
  // An empty box is the outline alone.
  if (glyph == ListGlyph::kCheckedBox) DrawCheckMark(dc, colour, frame, scale);
}

}  // namespace

// The face a DC reports after font substitution says nothing about the
// glyphs: ask the font itself.
bool FontHasGlyph(HDC dc, HFONT font, ListGlyph glyph) {
  const win32::SelectGuard select(dc, font);
  const wchar_t character = static_cast<wchar_t>(glyph);
  // Starts at the missing mark so that a failed call also reads as missing.
  WORD index = 0xFFFF;
  const DWORD found = GetGlyphIndicesW(dc, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS);
  // GGI_MARK_NONEXISTING_GLYPHS turns a character the font lacks into 0xFFFF rather than the
  // default glyph's index.
  return found == 1 && index != 0xFFFF;
}

void DrawListGlyph(HDC dc, HFONT font, ListGlyph glyph, RECT box, UINT format, double scale) {
  if (FontHasGlyph(dc, font, glyph)) {
    const win32::SelectGuard select(dc, font);
    const wchar_t character = static_cast<wchar_t>(glyph);
    DrawTextW(dc, &character, 1, &box, format);
    return;
  }
  const win32::SelectGuard select(dc, font);
  TEXTMETRICW metrics{};
  // tmHeight is the line height DrawTextW would use for the character, which places the shape when
  // DT_VCENTER is absent.
  GetTextMetricsW(dc, &metrics);
  DrawStandIn(dc, glyph, box, format, scale, metrics.tmHeight);
}

}  // namespace tolvane
