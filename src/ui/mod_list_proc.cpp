// The mod list's own window procedure: the dialog's current row from mouse
// presses and keys, the hand cursor over the readme link, clicks on a row's
// check box and link, and the context menu.

#include <windowsx.h>

#include "library/mod_operations.h"
#include "library/platform/win32_handles.h"
#include "ui/list_keys.h"
#include "ui/scaled_length.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {

WNDPROC g_pfnPrevListProc = nullptr;

namespace {

enum MenuCommand : UINT { kToggleCommand = 1, kDeleteCommand = 2 };

LRESULT CallPrevious(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(g_pfnPrevListProc, list, message, wParam, lParam);
}

RECT ItemRect(HWND list, int row) {
  RECT rect{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

RECT ClientRect(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return client;
}

// Whether y lies in the band `height` high centred (halving toward zero) in
// the row's rectangle.
bool InBand(const RECT& row, int y, int height) {
  const int top = row.top + (row.bottom - row.top - height) / 2;
  return top <= y && y < top + height;
}

// The hand over the link zone of the current row while it shows its link:
// right of the exact product 40 x scale, in the link's band.
LRESULT ChooseCursor(const CTolvaneDlg& dialog, HWND list) {
  POINT point{};
  GetCursorPos(&point);
  MapWindowPoints(HWND_DESKTOP, list, &point, 1);
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  const int row = LOWORD(hit);
  const bool onLink = HIWORD(hit) == 0 && row == dialog.m_nCurSel && dialog.m_bReadmeLink != 0 &&
                      point.x > ClientRect(list).right - 40.0 * dialog.m_dScale &&
                      InBand(ItemRect(list, row), point.y, Scaled(30, dialog.m_dScale));
  SetCursor(onLink ? dialog.m_hCursorHand : dialog.m_hCursorArrow);
  return TRUE;
}

void SetCurrentRowFromPress(CTolvaneDlg& dialog, HWND list, LPARAM point) {
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, point);
  dialog.m_nPrevSel = dialog.m_nCurSel;
  dialog.m_nCurSel = HIWORD(hit) == 0 ? LOWORD(hit) : -1;
  InvalidateRect(list, nullptr, FALSE);
}

// The release tests the zones of the row pressed, whatever row it lies over.
void RunClickTests(CTolvaneDlg& dialog, HWND list, LPARAM point) {
  const int row = dialog.m_nCurSel;
  if (row == -1) return;
  const int x = GET_X_LPARAM(point);
  const int y = GET_Y_LPARAM(point);
  if (x < 40.0 * dialog.m_dScale) {
    if (InBand(ItemRect(list, row), y, Scaled(20, dialog.m_dScale))) dialog.ToggleModState(row);
    return;
  }
  const bool wasCurrent = dialog.m_nPrevSel == row;
  if (wasCurrent && dialog.m_bReadmeLink != 0 && x > ClientRect(list).right - Scaled(40, dialog.m_dScale) &&
      InBand(ItemRect(list, row), y, Scaled(30, dialog.m_dScale))) {
    dialog.OpenModReadme(row);
  }
}

// The row is read before the menu's own message loop runs, so the command
// acts on the row that was current when the menu opened.
void ShowContextMenu(CTolvaneDlg& dialog, HWND list) {
  const int row = dialog.m_nCurSel;
  if (row < 0 || dialog.m_listMods.GetCount() <= 0) return;
  const win32::MenuHandle menu(CreatePopupMenu());
  if (!menu) return;
  const bool active = dialog.m_listMods.GetItemData(row) != 0;
  AppendMenuW(menu.get(), 0, kToggleCommand, active ? L"Disable mod" : L"Enable mod");
  AppendMenuW(menu.get(), 0, kDeleteCommand, L"Delete mod");
  POINT point{};
  GetCursorPos(&point);
  const BOOL command = TrackPopupMenu(menu.get(), TPM_RETURNCMD, point.x, point.y, 0, list, nullptr);
  if (command == kToggleCommand) dialog.ToggleModState(row);
  if (command == kDeleteCommand) dialog.DeleteMod(row);
}

LRESULT HandleListMessage(CTolvaneDlg& dialog, HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      return ChooseCursor(dialog, list);
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const LRESULT result = CallPrevious(list, message, wParam, lParam);
      dialog.m_nCurSel = dialog.m_listMods.GetCurSel();
      InvalidateRect(list, nullptr, FALSE);
      if (message == WM_KEYDOWN) OnListKeyDown(dialog, wParam, lParam);
      return result;
    }
    case WM_LBUTTONDOWN:
      SetCurrentRowFromPress(dialog, list, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      SetCurrentRowFromPress(dialog, list, lParam);
      return CallPrevious(list, message, wParam, lParam);
    case WM_LBUTTONUP: {
      const LRESULT result = CallPrevious(list, message, wParam, lParam);
      RunClickTests(dialog, list, lParam);
      return result;
    }
    case WM_CONTEXTMENU:
      ShowContextMenu(dialog, list);
      return CallPrevious(list, message, wParam, lParam);
    default:
      return CallPrevious(list, message, wParam, lParam);
  }
}

}  // namespace

// No C++ exception may unwind through the system's code: one that reaches
// here ends that message's work, and the dialog is enabled again in case an
// operation had disabled it.
LRESULT CALLBACK ModListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CTolvaneDlg* dialog = g_pMainDlg;
  if (dialog == nullptr) return CallPrevious(hwnd, msg, wParam, lParam);
  try {
    return HandleListMessage(*dialog, hwnd, msg, wParam, lParam);
  } catch (...) {
    ::EnableWindow(dialog->GetSafeHwnd(), TRUE);
    return 0;
  }
}

void CTolvaneDlg::ToggleModState(int row) { tolvane::ToggleModState(Context(), row); }
void CTolvaneDlg::DeleteMod(int row) { tolvane::DeleteMod(Context(), row, m_nCurSel); }
void CTolvaneDlg::OpenModReadme(int row) { tolvane::OpenModReadme(Context(), row); }

}  // namespace tolvane
