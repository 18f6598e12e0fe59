#include "ui/framework/dialog.h"

#include <optional>

#include "ui/framework/window_placement.h"
#include "ui/win32/failure_boundary.h"

namespace tolvane {
namespace {

// Owner-draw requests whose answer the controls that send them never read.
// Setting DWLP_MSGRESULT costs a server round trip under Wine, once for
// every row a list measures as it is filled.
bool AnswerUnread(UINT message) { return message == WM_MEASUREITEM || message == WM_DRAWITEM; }

// Messages whose answer is the dialog procedure's own return value rather
// than DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
      return true;
    default:
      return false;
  }
}

}  // namespace

INT_PTR CDialog::DoModal() {
  const HWND parent = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nTemplateId), parent, DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog() {
  UpdateData(false);
  return TRUE;
}

void CDialog::OnOK() {
  UpdateData(true);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange exchange{m_hWnd, saveAndValidate};
  DoDataExchange(&exchange);
}

MessageResult CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return OnWndMsg(message, wParam, lParam);
}

MessageResult CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (message == WM_HELP) return TRUE;
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return std::nullopt;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return 0;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return 0;
  }
  return std::nullopt;
}

// Owner-draw requests reach the dialog procedure before the dialog manager:
// they need nothing of it, and under Wine its own work on each message
// costs about a microsecond, once for every row a list measures as it is
// filled (4 ms at 5,000 rows). Whatever the procedure does not handle, and
// every other message, goes on to the dialog manager.
LRESULT CALLBACK CDialog::OwnerDrawFirstProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* dialog = reinterpret_cast<const CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  const WNDPROC next = dialog != nullptr ? dialog->m_dialogManagerProc : &DefDlgProcW;
  if (AnswerUnread(message) && DialogProc(window, message, wParam, lParam)) return TRUE;
  return CallWindowProcW(next, window, message, wParam, lParam);
}

// The dialog's object arrives with WM_INITDIALOG; messages before it get the
// default processing. No C++ exception may unwind through the system's
// code: one that reaches here ends that message's work at the failure
// boundary, and a paint it cut short is not asked for again and again.
INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
  auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    dialog->Attach(window);
    dialog->m_dialogManagerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CDialog::OwnerDrawFirstProc)));
  }
  const std::optional<INT_PTR> result =
      win32::GuardedCall(L"the dialog's window procedure", win32::ActionOf(message), std::optional<INT_PTR>(),
                         [&]() -> std::optional<INT_PTR> {
                           if (message == WM_INITDIALOG) return dialog->Initialize(wParam, lParam);
                           return dialog->HandleMessage(message, wParam, lParam);
                         });
  if (message == WM_NCDESTROY) dialog->Detach();
  if (!result && message == WM_PAINT) ValidateRect(window, nullptr);
  return result.value_or(FALSE);
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const MessageResult result = WindowProc(message, wParam, lParam);
  if (!result) return FALSE;
  if (ReturnsDirectly(message)) return static_cast<INT_PTR>(*result);
  if (!AnswerUnread(message)) SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *result);
  return TRUE;
}

// A dialog that did not place itself during initialisation is centred on its
// monitor's work area.
INT_PTR CDialog::Initialize(WPARAM wParam, LPARAM lParam) {
  RECT before{};
  GetWindowRect(m_hWnd, &before);
  const INT_PTR result = HandleMessage(WM_INITDIALOG, wParam, lParam);
  RECT after{};
  GetWindowRect(m_hWnd, &after);
  if (EqualRect(&before, &after)) CenterOnWorkArea(m_hWnd);
  return result;
}

}  // namespace tolvane
