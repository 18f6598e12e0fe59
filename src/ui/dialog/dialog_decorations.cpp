/*
 * Owner-draw painting for the dialog's logo and separator controls, each drawing into the DC and
 * rectangle the item carries.
 */
#include "ui/dialog/dialog_decorations.h"

#include "ui/win32/fill_rect_alpha.h"
#include "ui/win32/handles.h"
#include "ui/win32/scaled_length.h"

namespace tolvane {

void DrawLogo(const DRAWITEMSTRUCT& item, HBITMAP logo) {
  if (logo == nullptr) return;
  const win32::MemoryDc memory(CreateCompatibleDC(item.hDC));
  if (!memory) return;
  BITMAP size{};
  GetObjectW(logo, sizeof(size), &size);
  const win32::SelectGuard select(memory.get(), logo);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // A 100-wide control and a 37-wide logo put the logo at x 31, as 63 / 2 truncates.
  AlphaBlend(item.hDC, (item.rcItem.right - size.bmWidth) / 2, (item.rcItem.bottom - size.bmHeight) / 2,
             size.bmWidth, size.bmHeight, memory.get(), 0, 0, size.bmWidth, size.bmHeight, blend);
}

void DrawSeparator(const DRAWITEMSTRUCT& item, double scale) {
  // The line's height is one unit at the dialog's scale.
  const RECT line{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.top + Scaled(1, scale)};
  FillRectAlpha(item.hDC, &line, RGB(0, 0, 0), 64);
}

}  // namespace tolvane
