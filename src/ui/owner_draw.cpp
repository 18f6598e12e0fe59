// The dialog's owner-drawn controls: the mod list's rows, the logo and the
// separators.

#include "library/platform/win32_handles.h"
#include "res/resource.h"
#include "ui/fill_rect_alpha.h"
#include "ui/scaled_length.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {

void CTolvaneDlg::OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item) {
  if (controlId == IDC_MOD_LIST) MeasureModRow(*item);
}

void CTolvaneDlg::OnDrawItem(int controlId, DRAWITEMSTRUCT* item) {
  switch (controlId) {
    case IDC_MOD_LIST:
      DrawModRow(*item);
      break;
    case IDC_LOGO:
      DrawLogo(*item);
      break;
    case IDC_SEPARATOR_TOP:
    case IDC_SEPARATOR_BOTTOM:
      DrawSeparator(*item);
      break;
    default:
      break;
  }
}

// The logo blended 1:1 with its own alpha, centred by halving toward zero.
void CTolvaneDlg::DrawLogo(const DRAWITEMSTRUCT& item) const {
  if (!m_hLogo) return;
  const win32::MemoryDc memory(CreateCompatibleDC(item.hDC));
  if (!memory) return;
  BITMAP logo{};
  GetObjectW(m_hLogo.get(), sizeof(logo), &logo);
  const win32::SelectGuard select(memory.get(), m_hLogo.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(item.hDC, (item.rcItem.right - logo.bmWidth) / 2, (item.rcItem.bottom - logo.bmHeight) / 2,
             logo.bmWidth, logo.bmHeight, memory.get(), 0, 0, logo.bmWidth, logo.bmHeight, blend);
}

// A black line S(1) thick along the control's top edge, at opacity 64.
void CTolvaneDlg::DrawSeparator(const DRAWITEMSTRUCT& item) const {
  const RECT line{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.top + S(1)};
  FillRectAlpha(item.hDC, &line, RGB(0, 0, 0), 64);
}

}  // namespace tolvane
