#include "ui/dialog_seams.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "ui/framework/file_dialog.h"

namespace tolvane {

// The seams' numbers are the system's; the library cannot include its headers.
static_assert(DialogWindow::kYesNoQuestion == (MB_YESNO | MB_ICONQUESTION));
static_assert(DialogWindow::kOkError == (MB_OK | MB_ICONERROR));
static_assert(DialogWindow::kAnswerYes == IDYES);
static_assert(CheckBoxControl::kUnchecked == BST_UNCHECKED);
static_assert(CheckBoxControl::kChecked == BST_CHECKED);
static_assert(ArchiveDialogRequest::kFileMustExist == OFN_FILEMUSTEXIST);
static_assert(ArchiveDialogRequest::kHideReadOnly == OFN_HIDEREADONLY);
static_assert(ArchiveDialogRequest::kExplorer == OFN_EXPLORER);

void ListBoxModList::SetRedraw(bool redraw) { list_.SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }

int MainDialogWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  return dialog_.MessageBox(text, caption, style);
}

void MainDialogWindow::ShellOpen(const std::wstring& target) {
  ShellExecuteW(dialog_.GetSafeHwnd(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The dialog opens where the initial name points (a folder and "\": there,
// with an empty name). The name buffer is larger than the dialog is told, so
// that no path the dialog writes can overrun it.
std::optional<std::wstring> MainDialogWindow::ChooseArchive(const ArchiveDialogRequest& request) {
  constexpr size_t kPathBuffer = 2550;
  CFileDialog dialog(true, request.defaultExtension, request.filter, request.flags, &dialog_);
  std::wstring path(kPathBuffer, L'\0');
  request.initialFileName.copy(path.data(), kPathBuffer - 1);
  dialog.m_ofn.lpstrFile = path.data();
  dialog.m_ofn.lpstrTitle = request.title.c_str();
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetPathName();
}

}  // namespace tolvane
