/*
 * Runs a modal name prompt. Ask calls DoModal, OnInitDialog fills the caption and edit box, and
 * OnOK stores the edit's text in m_name for Ask to return.
 */
#include "ui/dialog/set_name_dialog.h"

#include "res/resource.h"

namespace tolvane {

SetNameDialog::SetNameDialog(std::wstring caption, std::wstring name, CWnd* parent)
    : CDialog(IDD_SET_NAME, parent), m_caption(std::move(caption)), m_name(std::move(name)) {}

std::optional<std::wstring> SetNameDialog::Ask() {
  if (DoModal() != IDOK) return std::nullopt;
  return m_name;
}

// The focus goes to the edit box, its text selected for typing over.
BOOL SetNameDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetWindowTextW(m_hWnd, m_caption.c_str());
  const HWND edit = GetDlgItem(IDC_SET_NAME);
  ::SetWindowTextW(edit, m_name.c_str());
  ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  return FALSE;  // the focus is set
}

void SetNameDialog::OnOK() {
  const HWND edit = GetDlgItem(IDC_SET_NAME);
  // Room for the length plus a terminator, trimmed to the count read: "Base" gets 5 slots, resized
  // to 4.
  std::wstring name(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  name.resize(static_cast<std::size_t>(GetWindowTextW(edit, name.data(), static_cast<int>(name.size()))));
  m_name = std::move(name);
  CDialog::OnOK();
}

}  // namespace tolvane
