/*
 * Adapts the system's open and save dialogs. FilterToNulSeparated turns a bar-separated filter
 * into the system's form, and CFileDialog fills an OPENFILENAMEW that points into its own members.
 * PickFile swaps in a larger name buffer before running the dialog.
 */
#include "ui/framework/file_dialog.h"

#include <algorithm>

namespace tolvane {

std::wstring FilterToNulSeparated(std::wstring_view filter) {
  std::wstring result(filter);
  std::replace(result.begin(), result.end(), L'|', L'\0');
  // "Text|*.txt" ends in one NUL, so one more is pushed and c_str's terminator makes the second;
  // "Text|*.txt||" already ends in two and is left alone; empty input becomes one NUL.
  if (result.size() < 2 || result[result.size() - 1] != L'\0' || result[result.size() - 2] != L'\0') {
    result.push_back(L'\0');
  }
  return result;
}

CFileDialog::CFileDialog(bool openFile, std::wstring defaultExtension, std::wstring_view filter, DWORD flags,
                         CWnd* parent)
    : m_bOpenFile(openFile), m_defaultExtension(std::move(defaultExtension)), m_filter(FilterToNulSeparated(filter)) {
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
  m_ofn.lpstrFilter = m_filter.c_str();
  m_ofn.lpstrFile = m_fileName;
  m_ofn.nMaxFile = kDefaultFileBuffer;
  m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
  m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
  const BOOL picked = m_bOpenFile ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
  // Cancelling and a failed call both give IDCANCEL.
  return picked ? IDOK : IDCANCEL;
}

std::wstring CFileDialog::GetPathName() const { return std::wstring(m_ofn.lpstrFile); }

namespace {

// The name buffer is larger than the dialog is told, so that no path the
// dialog writes can overrun it.
std::optional<std::wstring> PickFile(bool openFile, DWORD flags, const FileDialogRequest& request,
                                     CWnd* owner) {
  constexpr std::size_t kPathBuffer = 2 * 32768;
  std::wstring path(kPathBuffer, L'\0');
  // At most 32,767 characters are copied into the zero-filled buffer, so the name is always
  // terminated within the length the dialog is told.
  request.initialName.copy(path.data(), kPathBuffer / 2 - 1);
  CFileDialog dialog(openFile, request.defaultExtension, request.filter, flags, owner);
  dialog.m_ofn.lpstrFile = path.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(kPathBuffer / 2);
  dialog.m_ofn.lpstrTitle = request.title.c_str();
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetPathName();
}

}  // namespace

std::optional<std::wstring> PickFileToOpen(const FileDialogRequest& request, CWnd* owner) {
  return PickFile(true, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, request, owner);
}

std::optional<std::wstring> PickFileToSave(const FileDialogRequest& request, CWnd* owner) {
  return PickFile(false, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN,
                  request, owner);
}

}  // namespace tolvane
